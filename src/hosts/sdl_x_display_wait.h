#pragma once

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
  // Returns when the display has something for SDL to take, a signal came,
  // or timeoutMs have passed, whichever is first; UINT32_MAX waits without a
  // timeout. False when the time passed with nothing. Requests SDL holds
  // back are sent first: the answers to them may be what comes.
  bool Wait(uint32_t timeoutMs);
  // Whether the connection holds anything for SDL, without waiting; it may
  // miss what Xlib took in while it waited for an answer, which Wait sees.
  bool HasInput();

 private:
  void* display_ = nullptr;
};

}  // namespace platform
