#pragma once

// Start-up of the control layer: the grey in which controls are blanked.
void StartControls();
// The control layer and those below it started, as a fresh run finds them.
void StartControlLayer();
