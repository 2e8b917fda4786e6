#include "hosts/sdl_x_display_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace platform {

void SdlXDisplayWait::Attach(SDL_Window* window) {
  display_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
  }
#else
  (void)window;
#endif
}

bool SdlXDisplayWait::Wait(uint32_t timeoutMs) {
#if defined(SDL_VIDEO_DRIVER_X11)
  auto* display = static_cast<Display*>(display_);
  // Flushes, and reads what the connection holds: events Xlib took in
  // while it waited for an answer are already in its queue, with nothing
  // left on the connection to wake a poll.
  if (XPending(display) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  const int timeout = timeoutMs == UINT32_MAX ? -1 : static_cast<int>(std::min<uint32_t>(timeoutMs, INT_MAX));
  // A signal ends the wait early, as it should: SDL turns SIGINT and
  // SIGTERM into a quit at the next pump.
  return poll(&connection, 1, timeout) != 0;
#else
  (void)timeoutMs;
  return true;
#endif
}

bool SdlXDisplayWait::HasInput() {
#if defined(SDL_VIDEO_DRIVER_X11)
  auto* display = static_cast<Display*>(display_);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, 0) != 0;
#else
  return true;
#endif
}

}  // namespace platform
