#include "mouse/mouse_state.h"

#include "machine/machine.h"
#include "runtime/runtime.h"
#include "screen/save_under.h"

MouseStateRecord MouseState;

namespace {
platform::MouseDriver& Driver() { return platform::CurrentMachine().mouse(); }
}  // namespace

void StartMouse() {
  MouseState = MouseStateRecord{};
  MouseReset();
}

void StartMouseLayer() {
  StartScreenWindows();
  StartMouse();
}

void MouseReset() {
  if (Driver().Reset() == 0) {
    MouseState.DriverMissing = 1;
    return;
  }
  MouseState.DriverMissing = 0;
  MouseRead();
  // The driver's own reset centres the pointer; its range is only
  // remembered here, never sent.
  MouseState.MaxX = static_cast<int16_t>(2 * MouseState.X);
  MouseState.MaxY = static_cast<int16_t>(2 * MouseState.Y);
  MouseState.MinX = 0;
  MouseState.MinY = 0;
  MouseState.Shown = 0;
}

void MouseRead() {
  uint16_t buttons = 0, x = 0, y = 0;
  Driver().Read(buttons, x, y);
  MouseState.Buttons = buttons;
  MouseState.X = x;
  MouseState.Y = y;
  MouseState.Left = buttons & 1;
  MouseState.Right = (buttons >> 1) & 1;
  MouseState.Middle = (buttons >> 2) & 1;
}

void MouseShow() {
  Driver().Show();
  MouseState.Shown = 1;
}

void MouseHide() {
  Driver().Hide();
  MouseState.Shown = 0;
}

void MouseShowIfHidden() {
  if (MouseState.Shown == 0) MouseShow();
}

void MouseHideIfShown() {
  if (MouseState.Shown == 1) MouseHide();
}

void WaitMouseRelease() {
  for (;; EndPass()) {
    MouseRead();
    if (MouseState.Left == 0 && MouseState.Right == 0) return;
  }
}

bool MouseInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  MouseRead();
  // Unsigned, as the driver's words are: a negative corner never matches.
  const uint16_t ux1 = static_cast<uint16_t>(x1), uy1 = static_cast<uint16_t>(y1);
  const uint16_t ux2 = static_cast<uint16_t>(x2), uy2 = static_cast<uint16_t>(y2);
  return ux1 <= MouseState.X && MouseState.X <= ux2 && uy1 <= MouseState.Y && MouseState.Y <= uy2;
}

void MouseSetXRange(int16_t min, int16_t max) {
  Driver().SetXRange(min, max);
  MouseState.MinX = min;
  MouseState.MaxX = max;
}

void MouseSetYRange(int16_t min, int16_t max) {
  Driver().SetYRange(min, max);
  MouseState.MinY = min;
  MouseState.MaxY = max;
}

uint8_t ButtonCode() {
  if (MouseState.Left && MouseState.Right) return 3;
  if (MouseState.Left) return 1;
  if (MouseState.Right) return 2;
  return 0;
}
