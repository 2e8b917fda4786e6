#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One piece of input from the outside world, in screen pixels.
struct InputEvent {
  enum class Kind : uint8_t { Motion, ButtonDown, ButtonUp, Key, Shortcut, Close };
  Kind kind = Kind::Motion;
  int16_t x = 0;          // Motion: pointer position, not yet clamped
  int16_t y = 0;
  uint8_t button = 0;     // ButtonDown/Up: 0 left, 1 right, 2 middle
  uint8_t character = 0;  // Key: character code, 0 for a key without one
  uint8_t scanCode = 0;   // Key: scan code, read after a 0 character
  uint8_t letter = 0;     // Shortcut: the letter pressed with Ctrl, 'A'..'Z'
  bool shift = false;     // Shortcut: Shift was held too
};

// Where the driver's arrow is to be drawn over the presented picture.
struct PointerImage {
  bool visible = false;
  int16_t x = 0;
  int16_t y = 0;
};

// The outside world as the emulated machine sees it: events in, frames out,
// time. The SDL window, the web page and the test script implement it.
class Host {
 public:
  virtual ~Host() = default;
  // Called by InitGraph; false when no screen can be had.
  virtual bool OpenScreen() = 0;
  // Called by CloseGraph and when the machine goes away; harmless twice.
  virtual void CloseScreen() = 0;
  // The next pending input without waiting; false when there is none.
  virtual bool PollInput(InputEvent& event) = 0;
  // Blocks until new input arrives or timeoutMs have passed; kNoTimeout
  // waits for input alone, with no wake-up of its own.
  virtual void WaitInput(uint32_t timeoutMs) = 0;
  static constexpr uint32_t kNoTimeout = UINT32_MAX;
  // Shows 640 x 480 colour indices (row by row) with the pointer over them.
  virtual void Present(const uint8_t* pixels, const PointerImage& pointer) = 0;
  // Milliseconds since an arbitrary start.
  virtual uint32_t NowMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  // Sounds the speaker at frequency hertz; 0 silences it.
  virtual void Tone(uint16_t frequency) = 0;
  // Names the screen's window, now and when it next opens.
  virtual void SetTitle(const std::string& title) = 0;
  // Called after a file was written; returns once it is kept for good,
  // false when it cannot be. Hosts whose files are kept as written need
  // do nothing.
  virtual bool FilesChanged() { return true; }
};

}  // namespace platform
