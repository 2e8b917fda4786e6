#include "controls/control_layer.h"

#include "mouse/mouse_state.h"
#include "mouse/region.h"

void StartControls() { ControlBackground = 7; }

void StartControlLayer() {
  StartMouseLayer();
  StartControls();
}
