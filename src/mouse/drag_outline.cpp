#include "mouse/drag_outline.h"

#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/graph.h"

void DragOutline(Region& region, StopTest stop) {
  // This hide is undone only by the last show, so the real pointer stays
  // away for the whole drag and the outline stands in for it.
  MouseHide();
  region.Fill();
  SetWriteMode(kXorPut);
  region.Outline(ControlBackground);
  MouseRead();
  uint16_t previousX = MouseState.X;
  uint16_t previousY = MouseState.Y;
  for (;;) {
    if (MouseState.X != previousX || MouseState.Y != previousY) {
      const auto dx = static_cast<int16_t>(MouseState.X - previousX);
      const auto dy = static_cast<int16_t>(MouseState.Y - previousY);
      MouseHide();
      region.Outline(ControlBackground);
      region.x1 += dx;
      region.x2 += dx;
      region.y1 += dy;
      region.y2 += dy;
      region.Outline(ControlBackground);
      MouseShow();
    }
    previousX = MouseState.X;
    previousY = MouseState.Y;
    EndPass();
    MouseRead();
    if (stop()) break;
  }
  MouseHide();
  region.Outline(ControlBackground);
  MouseShow();
  SetWriteMode(kCopyPut);
  MouseShow();
}

bool LeftReleased() { return MouseState.Left == 0; }
