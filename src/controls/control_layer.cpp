#include "controls/control_layer.h"

#include "mouse/region.h"

void StartControls() { ControlBackground = 7; }
