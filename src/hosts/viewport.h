#pragma once

#include <cstdint>

namespace platform {

// Where the 640 x 480 screen sits in a window: magnified by a whole factor
// and centred, the rest of the window left black.
struct Viewport {
  int scale = 1;
  int offsetX = 0;
  int offsetY = 0;
};

// The largest whole magnification that fits width x height (at least 1),
// centred in it.
Viewport FitViewport(int width, int height);

// A window position as a screen pixel, clamped to the screen.
struct ScreenPoint {
  int16_t x;
  int16_t y;
};
ScreenPoint WindowToScreen(const Viewport& view, int windowX, int windowY);

}  // namespace platform
