#pragma once

#include <cstdint>
#include <deque>

#include "machine/host.h"

namespace platform {

class FramePresenter;
class Graphics;
class Keyboard;
class MouseDriver;

// Moves host input into the mouse driver and the keyboard, and has the
// picture presented as a pass ends and before the program waits. Input belongs
// to the screen: with none open the host is neither polled nor waited for,
// and a read answers with what the driver holds. The program's loops poll
// without pause and test the mouse several times in one pass; each loop
// says where its passes end (EndPass), and these rules make every test of
// a pass see the same mouse, whatever the host:
//  - A mouse change (a move, or the button changes that came together) is
//    applied only at the first read after a pass ended, so it stands for at
//    least one whole pass and a tap acts exactly once. The next change
//    waits for the next pass; no move is merged into the next, and a
//    release waits no longer than the pass under way.
//  - Button changes that arrive together, in one batch of the host's or
//    within kTogetherMs of each other, of different buttons, are applied
//    together: two buttons pressed at once are seen only as both. So a
//    release with another button down waits kTogetherMs for its partner,
//    and a lone press as long, but no longer than until it must be drawn
//    to be shown at the display's next refresh (FramePresenter::
//    RefreshDue): where a frame may go out at once it does not wait. A
//    release with no other button down never waits.
//  - Keys go to the keyboard in their order with the mouse changes.
//  - The window's close ends the program as soon as it has arrived: every
//    fetch takes all the host has, and the input queued before a close is
//    never acted on, however much of it there is. Hosts only report it.
//  - A pass that applied nothing and drew nothing has settled: the next
//    read waits for the host, with no timeout unless a change waits for its
//    partner or the pass asked to be woken (WakeAt). A loop that keeps
//    drawing keeps running.
// No pass of the program reads the mouse more than kMostReadsInPass times;
// a loop that reads more never ends its passes, and could never see a
// change, so such a read is refused rather than left to spin.
class InputQueue {
 public:
  static constexpr uint32_t kTogetherMs = 10;
  static constexpr uint32_t kMostReadsInPass = 1000;

  InputQueue(Host& host, Graphics& graphics, FramePresenter& frames);
  void Attach(MouseDriver& mouse, Keyboard& keyboard);

  // One mouse read: at the first read of a pass applies the next change
  // when it is due, or waits for the host once the program has settled.
  void PumpForMouse();
  // A pass of one of the program's loops has ended: it has acted on all it
  // read.
  void EndPass();
  // The driver was reset: the pass under way sees what the reset set, and
  // no change before the pass ends.
  void HoldForThisPass() { passEnded_ = false; }
  // The pass under way has more to do at NowMs() dueMs even if no input
  // comes: a wait for input ends by then.
  void WakeAt(uint32_t dueMs);
  // Applies everything up to and including the first key; waits (and
  // presents) until one arrives. Without a screen no key can come, and the
  // wait fails at once.
  void PumpForKey();
  // Takes the keys that wait before any mouse change, without waiting;
  // true when any key is queued.
  bool PumpKeys();

 private:
  struct Queued {
    InputEvent event;
    uint32_t arrivedMs;
  };
  // Takes what the host has; the keys at the front go to the keyboard.
  void Fetch();
  // Takes every event the host has, and ends the program at a close among
  // them; true when there was any.
  [[nodiscard]] bool TakeArrived();
  // Keys and shortcuts at the front go to the keyboard, and moves that
  // would leave the pointer where it is are dropped.
  void TakeFront();
  // Applies the next mouse change when it is due; true when one was.
  bool ApplyNext();
  // How many queued events from the front make the next change; 0 when
  // there is none yet. complete tells whether more input could still join
  // it.
  size_t NextChange(bool& complete) const;
  void Apply(const InputEvent& event);
  bool Moves(const InputEvent& event) const;
  bool PartnerWaitOver(const Queued& change) const;
  uint32_t WaitLimitMs() const;
  bool ScreenOpen() const;
  bool Settled() const;

  Host& host_;
  Graphics& graphics_;
  FramePresenter& frames_;
  MouseDriver* mouse_ = nullptr;
  Keyboard* keyboard_ = nullptr;

  std::deque<Queued> queued_;
  bool passEnded_ = true;
  uint32_t readsInPass_ = 0;
  bool appliedInPass_ = false;
  uint64_t generationAtPassEnd_ = 0;
  bool settled_ = false;
  bool wakeAsked_ = false;
  uint32_t wakeAtMs_ = 0;
  bool passWake_ = false;
  uint32_t passWakeMs_ = 0;
};

}  // namespace platform
