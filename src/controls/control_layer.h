#pragma once

// Start-up of the control layer: the grey in which controls are blanked.
void StartControls();
