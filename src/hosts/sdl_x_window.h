#pragma once

struct SDL_Window;
struct _XDisplay;

namespace platform {

// The X display and window behind an SDL window: none (a null display, a
// window of 0) where SDL drives another window system.
struct XWindowOf {
  _XDisplay* display = nullptr;
  unsigned long window = 0;
};

XWindowOf X11WindowOf(SDL_Window* window);

}  // namespace platform
