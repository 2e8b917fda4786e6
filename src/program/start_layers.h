#pragma once

// Starts every layer's module state in the order of the program's start-up:
// the mouse interface (in text mode), the save-under stack, the control
// layer, the editor's state and the file dialog's. Calling it again starts
// them afresh, as on a new run.
void StartLayers();
