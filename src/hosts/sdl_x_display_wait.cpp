#include "hosts/sdl_x_display_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <pthread.h>
#include <time.h>

#include <cstdint>

#include "hosts/sdl_x_window.h"

namespace platform {

void SdlXDisplayWait::Attach(SDL_Window* window) {
  display_ = X11WindowOf(window).display;
}

SdlXDisplayWait::QuitSignalsHeld::QuitSignalsHeld() {
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGINT);
  sigaddset(&quit, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quit, &before_);
}

SdlXDisplayWait::QuitSignalsHeld::~QuitSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

bool SdlXDisplayWait::Wait(uint32_t timeoutMs, const QuitSignalsHeld& held) {
#if defined(SDL_VIDEO_DRIVER_X11)
  auto* display = static_cast<Display*>(display_);
  // Flushes, and reads what the connection holds: events Xlib took in
  // while it waited for an answer are already in its queue, with nothing
  // left on the connection to wake a poll.
  if (XPending(display) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  const timespec timeout{static_cast<time_t>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000000};
  // A signal ends the wait early, as it should: SDL turns SIGINT and
  // SIGTERM into a quit at the next pump.
  return ppoll(&connection, 1, timeoutMs == UINT32_MAX ? nullptr : &timeout, &held.Before()) != 0;
#else
  (void)timeoutMs;
  (void)held;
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
