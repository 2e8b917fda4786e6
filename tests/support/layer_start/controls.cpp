#include "support/tested_layers.h"

#include "controls/control_layer.h"

void StartTestedLayers() { StartControlLayer(); }
