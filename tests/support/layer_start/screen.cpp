#include "support/tested_layers.h"

#include "screen/save_under.h"

void StartTestedLayers() { StartScreenWindows(); }
