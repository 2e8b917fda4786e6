#pragma once

#include <cstdint>

#include "machine/host.h"

namespace platform {

class FramePresenter;
class Graphics;
class Keyboard;
class MouseDriver;

// Moves host input into the mouse driver and the keyboard, one change at a
// time, and has the picture presented as the program reads and before it
// waits. Input belongs to the screen: with none open the host is neither
// polled nor waited for, and a read answers with what the driver holds.
// The program's loops poll without pause and test the mouse several times
// in one pass; these rules make every change reach every test of a pass,
// whatever the host, and let an idle program sleep:
//  - Each change (a move or a button change) is applied alone, and the next
//    one only once the program has been through a pass with it: has read it
//    kSettleReads times, or it has stood kTapMs of machine time (a pass
//    with a timed pause in it reads seldom). No move is ever merged into
//    the next.
//  - After a button change the next one waits until the program has
//    answered it by drawing, or else for both: a press and release that
//    arrive at once are seen as a click, and a release is never held back
//    longer than that.
//  - Only a program that has read the same picture and the same input
//    kSettleReads times may sleep: with nothing pending it blocks until
//    input arrives; with a button change held back it sleeps until that is
//    due. A loop that keeps drawing keeps running.
class InputQueue {
 public:
  // Reads after which the program has been through a whole pass of any of
  // its loops.
  static constexpr uint32_t kSettleReads = 64;
  // How long a change stands at most before the next one is applied.
  static constexpr uint32_t kTapMs = 40;

  InputQueue(Host& host, Graphics& graphics, FramePresenter& frames);
  void Attach(MouseDriver& mouse, Keyboard& keyboard);

  // One mouse read: applies the next change when it is due, otherwise
  // presents and, once the program has settled, waits for the host.
  void PumpForMouse();
  // Applies everything up to and including the first key; waits (and
  // presents) until one arrives. Without a screen no key can come, and the
  // wait fails at once.
  void PumpForKey();
  // Applies what is due without waiting, as a mouse read would; true when
  // any key is queued.
  bool PumpKeys();

 private:
  // Takes events from the host until a mouse event waits here; keys go to
  // the keyboard and the window's close ends the program as they come.
  // False when no mouse event waits, or after a key when stopAtKey is set
  // (so that what comes after a key meets a program that has read it).
  [[nodiscard]] bool Fetch(bool stopAtKey);
  // Counts one read: of the last change, and of a picture that stays.
  void Count();
  bool Due() const;
  void ApplyWaiting();
  uint32_t HoldLeftMs() const;
  bool ScreenOpen() const;

  Host& host_;
  Graphics& graphics_;
  FramePresenter& frames_;
  MouseDriver* mouse_ = nullptr;
  Keyboard* keyboard_ = nullptr;

  bool hasWaiting_ = false;
  InputEvent waiting_;
  uint32_t readsSinceChange_ = kSettleReads;
  uint32_t quietReads_ = kSettleReads;
  uint64_t generationAtRead_ = 0;
  uint32_t changeMs_ = 0;
  bool lastChangeWasButton_ = false;
  uint64_t generationAtButtonChange_ = 0;
};

}  // namespace platform
