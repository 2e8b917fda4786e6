#pragma once

#include <signal.h>

#include <cstdint>

struct SDL_Window;

namespace platform {

// The wait for input on the X display behind SDL's windows, taken on the
// display's connection itself. SDL's own wait sends its window an event
// over a second connection for every event it takes while waiting, and
// wakes again for that one: twice the wake-ups of the input.
class SdlXDisplayWait {
 public:
  // Waits on window's display; with a window that is not on an X display,
  // or none, Available() is false and SDL must wait.
  void Attach(SDL_Window* window);
  bool Available() const { return display_ != nullptr; }
  // SIGINT and SIGTERM, which SDL turns into its quit at a pump, are held
  // back while one lives: from the pump before a wait to the wait, which
  // lets them in as it begins, so that one coming in between still ends
  // the wait rather than waiting with it for the next input.
  class QuitSignalsHeld {
   public:
    QuitSignalsHeld();
    ~QuitSignalsHeld();
    QuitSignalsHeld(const QuitSignalsHeld&) = delete;
    QuitSignalsHeld& operator=(const QuitSignalsHeld&) = delete;
    const sigset_t& Before() const { return before_; }

   private:
    sigset_t before_;
  };

  // Returns when the display has something for SDL to take, a signal came,
  // or timeoutMs have passed, whichever is first; UINT32_MAX waits without a
  // timeout. False when the time passed with nothing. Requests SDL holds
  // back are sent first: the answers to them may be what comes. The
  // signals held are let in for the wait.
  bool Wait(uint32_t timeoutMs, const QuitSignalsHeld& held);
  // Whether the connection holds anything for SDL, without waiting; it may
  // miss what Xlib took in while it waited for an answer, which Wait sees.
  bool HasInput();

 private:
  void* display_ = nullptr;
};

}  // namespace platform
