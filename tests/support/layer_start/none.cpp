#include "support/tested_layers.h"

// The machine and the layers just above it keep no module state.
void StartTestedLayers() {}
