#pragma once

// Starts every layer's module state, each layer after those below it: the
// save-under stack, the mouse interface (in text mode), the control layer,
// the file dialog's state and the editor's. Calling it again starts them
// afresh, as on a new run.
void StartLayers();
