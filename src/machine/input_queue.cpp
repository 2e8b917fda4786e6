#include "machine/input_queue.h"

#include <algorithm>
#include <stdexcept>

#include "machine/frame_presenter.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/program_end.h"

namespace platform {

namespace {

bool IsButtonChange(const InputEvent& event) {
  return event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp;
}

bool IsKey(const InputEvent& event) {
  return event.kind == InputEvent::Kind::Key || event.kind == InputEvent::Kind::Shortcut;
}

// The driver's bit for a host button; higher buttons have none.
uint16_t ButtonBit(uint8_t button) { return static_cast<uint16_t>(button < 16 ? 1u << button : 0u); }

uint16_t ButtonsAfter(uint16_t buttons, const InputEvent& change) {
  const uint16_t bit = ButtonBit(change.button);
  return static_cast<uint16_t>(change.kind == InputEvent::Kind::ButtonDown ? (buttons | bit) : (buttons & ~bit));
}

// Milliseconds from now until due, 0 once it has come; right across the
// clock's wrap.
uint32_t MsUntil(uint32_t due, uint32_t now) {
  const auto left = static_cast<int32_t>(due - now);
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

}  // namespace

InputQueue::InputQueue(Host& host, Graphics& graphics, FramePresenter& frames)
    : host_(host), graphics_(graphics), frames_(frames) {}

void InputQueue::Attach(MouseDriver& mouse, Keyboard& keyboard) {
  mouse_ = &mouse;
  keyboard_ = &keyboard;
}

void InputQueue::PumpForMouse() {
  if (++readsInPass_ > kMostReadsInPass) {
    throw std::logic_error("the mouse is read over and over in a loop that never ends its passes");
  }
  if (passEnded_) {
    passEnded_ = false;
    Fetch();
    if (!ApplyNext() && Settled()) {
      frames_.WaitInput(WaitLimitMs());
      Fetch();
      ApplyNext();
    }
  }
}

void InputQueue::EndPass() {
  settled_ = !appliedInPass_ && graphics_.Generation() == generationAtPassEnd_;
  generationAtPassEnd_ = graphics_.Generation();
  appliedInPass_ = false;
  passWake_ = wakeAsked_;
  passWakeMs_ = wakeAtMs_;
  wakeAsked_ = false;
  passEnded_ = true;
  readsInPass_ = 0;
  frames_.EndPass();
}

void InputQueue::WakeAt(uint32_t dueMs) {
  if (wakeAsked_ && MsUntil(wakeAtMs_, host_.NowMs()) <= MsUntil(dueMs, host_.NowMs())) return;
  wakeAsked_ = true;
  wakeAtMs_ = dueMs;
}

// While the program waits for a key nobody reads the mouse: what comes
// before the key is applied as it comes.
void InputQueue::PumpForKey() {
  for (;;) {
    while (!queued_.empty()) {
      const InputEvent event = queued_.front().event;
      queued_.pop_front();
      if (event.kind == InputEvent::Kind::Key) {
        keyboard_->Push(event.character, event.scanCode);
        return;
      }
      if (event.kind == InputEvent::Kind::Shortcut) {
        keyboard_->PushShortcut(event.key, event.shift);
      } else {
        Apply(event);
        appliedInPass_ = true;
      }
    }
    if (keyboard_->Pending()) return;
    if (TakeArrived()) continue;
    if (!ScreenOpen()) throw std::logic_error("a key is awaited with no screen open: none can come");
    frames_.WaitInput(Host::kNoTimeout);
  }
}

bool InputQueue::PumpKeys() {
  Fetch();
  return keyboard_->Pending();
}

void InputQueue::Fetch() {
  static_cast<void>(TakeArrived());
  TakeFront();
}

// Everything that has arrived is taken at once, so that a close is seen
// however much input came before it: the user asked to end, and nothing
// still queued is acted on.
bool InputQueue::TakeArrived() {
  if (!ScreenOpen()) return false;
  bool took = false;
  for (InputEvent event; host_.PollInput(event); took = true) {
    if (event.kind == InputEvent::Kind::Close) {
      queued_.clear();
      throw ProgramEnd{0};
    }
    queued_.push_back({event, host_.NowMs()});
  }
  return took;
}

// A move that leaves the pointer where it is (or held at the edge of its
// range) changes nothing the program could see, and needs no pass.
void InputQueue::TakeFront() {
  while (!queued_.empty()) {
    const InputEvent& event = queued_.front().event;
    if (event.kind == InputEvent::Kind::Key) {
      keyboard_->Push(event.character, event.scanCode);
    } else if (event.kind == InputEvent::Kind::Shortcut) {
      keyboard_->PushShortcut(event.key, event.shift);
    } else if (event.kind != InputEvent::Kind::Motion || Moves(event)) {
      return;
    }
    queued_.pop_front();
  }
}

bool InputQueue::ApplyNext() {
  TakeFront();
  bool complete = false;
  const size_t count = NextChange(complete);
  if (count == 0) return false;
  if (!complete && !PartnerWaitOver(queued_.front())) return false;
  for (size_t i = 0; i < count; ++i) {
    Apply(queued_.front().event);
    queued_.pop_front();
  }
  appliedInPass_ = true;
  TakeFront();
  return true;
}

// A move is a change of its own. Button changes of different buttons, with
// nothing between them but moves to where the pointer already is, belong to
// one change while each came within kTogetherMs of the first.
size_t InputQueue::NextChange(bool& complete) const {
  complete = true;
  if (queued_.empty() || IsKey(queued_.front().event)) return 0;
  const Queued& first = queued_.front();
  if (!IsButtonChange(first.event)) return 1;
  uint16_t changed = ButtonBit(first.event.button);
  // A release that leaves no button down has no partner to wait for.
  if (first.event.kind == InputEvent::Kind::ButtonUp && ButtonsAfter(mouse_->Buttons(), first.event) == 0) return 1;
  size_t count = 1;
  for (size_t i = 1; i < queued_.size(); ++i) {
    const Queued& next = queued_[i];
    if (next.arrivedMs - first.arrivedMs > kTogetherMs) return count;
    if (next.event.kind == InputEvent::Kind::Motion && !Moves(next.event)) continue;
    if (!IsButtonChange(next.event) || (changed & ButtonBit(next.event.button)) != 0) return count;
    changed = static_cast<uint16_t>(changed | ButtonBit(next.event.button));
    count = i + 1;
  }
  complete = false;
  return count;
}

void InputQueue::Apply(const InputEvent& event) {
  if (IsButtonChange(event)) {
    mouse_->SetButton(event.button, event.kind == InputEvent::Kind::ButtonDown);
  } else if (event.kind == InputEvent::Kind::Motion) {
    mouse_->MoveTo(event.x, event.y);
  }
}

bool InputQueue::Moves(const InputEvent& event) const { return mouse_->Moves(event.x, event.y); }

// A press waiting for its partner past the moment it must be drawn to make
// the display's next refresh would be shown a whole frame late. A release
// shows nothing of its own, and a button left alone by a release too soon
// would act as a click of it.
bool InputQueue::PartnerWaitOver(const Queued& change) const {
  if (host_.NowMs() - change.arrivedMs >= kTogetherMs) return true;
  return change.event.kind == InputEvent::Kind::ButtonDown && frames_.RefreshDue(change.arrivedMs);
}

// Waits for input at most until the pass's wake-up or until a button change
// held for its partner is due.
uint32_t InputQueue::WaitLimitMs() const {
  const uint32_t now = host_.NowMs();
  uint32_t limit = passWake_ ? MsUntil(passWakeMs_, now) : Host::kNoTimeout;
  if (!queued_.empty()) {
    const Queued& front = queued_.front();
    limit = std::min(limit, MsUntil(front.arrivedMs + kTogetherMs, now));
    if (front.event.kind == InputEvent::Kind::ButtonDown) limit = std::min(limit, frames_.MsUntilRefreshDue());
  }
  return limit;
}

bool InputQueue::ScreenOpen() const { return graphics_.Initialised(); }

// A program that drew since its last pass ended may still answer that.
bool InputQueue::Settled() const {
  return settled_ && graphics_.Generation() == generationAtPassEnd_ && ScreenOpen();
}

}  // namespace platform
