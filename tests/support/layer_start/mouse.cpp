#include "support/tested_layers.h"

#include "mouse/mouse_state.h"

void StartTestedLayers() { StartMouseLayer(); }
