#include "hosts/sdl_x_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

XWindowOf X11WindowOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return {info.info.x11.display, info.info.x11.window};
  }
#else
  (void)window;
#endif
  return {};
}

}  // namespace platform
