#include "support/tested_layers.h"

#include "program/start_layers.h"

void StartTestedLayers() { StartLayers(); }
