#pragma once

#include <cstdint>
#include <string>

#include "machine/changed_rows.h"
#include "machine/indexed_image.h"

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
  uint8_t key = 0;        // Shortcut: the key pressed with Ctrl (Shortcut::key)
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
//
// What a host may count on, and what it owes the machine. Every rule of
// timing and pacing is the machine's, the same for every host; a host only
// translates, shows and tells the time.
//  - The screen: the machine opens it when graphics start and closes it when
//    they end. Input belongs to the screen: the machine polls, waits and
//    presents only while it is open, so a host never has to answer for a
//    program that reads the mouse before graphics start.
//  - Input: events in the order the user made them, a Close in its place
//    among them: ending at once, with nothing before it acted on, is the
//    machine's to do, however much input a host still holds. Every button
//    change comes after a Motion to where it happened, so the machine
//    applies it there; a host whose source gives a press without a place
//    sends none.
//    Motion is in screen pixels; a window or a page holds a pointer that
//    leaves the screen at its edge.
//  - Frames: the machine presents only when video memory or the pointer
//    changed, at most once per FramePeriodMs, and waits no longer than until
//    a frame held back is due. A host shows each frame it is handed at once,
//    never holds one back and never shows one of its own accord, except to
//    draw the last one again when its window was resized or uncovered.
//  - Pictures: besides the screen a host may keep a view of a picture the
//    program hands it (a preview), never knowing what the picture shows;
//    it shows each one as it comes, and only while the view is open.
//  - Time: NowMs counts the milliseconds the program runs in (real time, or
//    the script's virtual time), never goes back, and wraps at 2^32; the
//    machine only ever takes differences of it.
class Host {
 public:
  virtual ~Host() = default;
  // Called by InitGraph; false when no screen can be had.
  [[nodiscard]] virtual bool OpenScreen() = 0;
  // Called by CloseGraph and when the machine goes away; harmless twice.
  // Input not yet taken is dropped with the screen.
  virtual void CloseScreen() = 0;
  // The next pending input without waiting; false when there is none.
  [[nodiscard]] virtual bool PollInput(InputEvent& event) = 0;
  // Blocks until new input arrives or timeoutMs have passed, whichever is
  // first; kNoTimeout waits for input alone, with no wake-up of its own, so
  // an idle program costs no CPU. It may return early, with nothing new to
  // poll (an event the host kept for itself woke it): the machine polls
  // and reckons the time again after every wait.
  virtual void WaitInput(uint32_t timeoutMs) = 0;
  static constexpr uint32_t kNoTimeout = UINT32_MAX;
  // Shows 640 x 480 colour indices (row by row) with the pointer over them,
  // before it returns. Only the rows marked in changed were written since
  // the last frame presented; every other row holds what it held then.
  virtual void Present(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer) = 0;
  // The display's frame period: frames presented more often than this would
  // never be seen. Asked whenever a frame may be due, so it may change when
  // the screen opens.
  virtual uint32_t FramePeriodMs() { return 16; }
  // A host told when the display takes a frame (the page's animation
  // frames) says so, and gives the NowMs of the last time it did; it asks
  // to be told of the next one whenever a button changes, and a wait for
  // input ends then. Elsewhere the display may take a frame at any moment.
  virtual bool TellsRefreshes() { return false; }
  virtual uint32_t LastRefreshMs() { return 0; }
  // Milliseconds since an arbitrary start.
  virtual uint32_t NowMs() = 0;
  // Returns after ms, by NowMs; input arriving meanwhile waits.
  virtual void SleepMs(uint32_t ms) = 0;
  // Sounds the speaker at frequency hertz; 0 silences it.
  virtual void Tone(uint16_t frequency) = 0;
  // Names the screen's window, now and when it next opens.
  virtual void SetTitle(const std::string& title) = 0;
  // Whether the program holds work not yet saved, so that a host can warn
  // before its window goes away with it.
  virtual void SetUnsavedWork(bool unsaved) { static_cast<void>(unsaved); }
  // Called by the machine's disk after it replaced a file; returns once the
  // file is kept for good, false when it cannot be. Hosts whose files are
  // kept as written need do nothing.
  [[nodiscard]] virtual bool FilesChanged() { return true; }
  // A second view beside the screen, for a picture the program makes, in a
  // window or a place of its own named title. The user may close it at any
  // time; PictureViewOpen says whether it is open now. A host without room
  // for one leaves it closed.
  virtual void OpenPictureView(const std::string& title) { static_cast<void>(title); }
  virtual void ClosePictureView() {}
  virtual bool PictureViewOpen() { return false; }
  // Shows the picture in the view at once, magnified by the largest whole
  // factor that fits; dropped while the view is closed.
  virtual void ShowPicture(const IndexedImage& picture) { static_cast<void>(picture); }
  // A message the screen now shows and the user must read, such as an
  // error, as text for a host that can say it beside the screen, where a
  // screen reader reads it too: the screen holds it only as pixels.
  virtual void Announce(const std::string& text) { static_cast<void>(text); }
};

}  // namespace platform
