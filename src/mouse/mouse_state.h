#pragma once

#include <cstdint>

// What the mouse driver last reported. Other layers read X, Y, Left, Right
// and the four range fields directly.
struct MouseStateRecord {
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Buttons = 0;
  uint8_t Left = 0;
  uint8_t Right = 0;
  uint8_t Middle = 0;
  int16_t MinX = 0;
  int16_t MaxX = 0;
  int16_t MinY = 0;
  int16_t MaxY = 0;
  uint8_t Shown = 0;
  uint8_t DriverMissing = 0;
};

extern MouseStateRecord MouseState;

// Start-up of the mouse interface: a cleared record, then MouseReset.
void StartMouse();
// The mouse layer and those below it started, as a fresh run finds them.
void StartMouseLayer();
void MouseReset();
void MouseRead();
void MouseShow();
void MouseHide();
void MouseShowIfHidden();
void MouseHideIfShown();
void WaitMouseRelease();
bool MouseInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MouseSetXRange(int16_t min, int16_t max);
void MouseSetYRange(int16_t min, int16_t max);
// 0 none, 1 left alone, 2 right alone, 3 both; from the flags as last read.
uint8_t ButtonCode();
