#include "machine/input_queue.h"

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

}  // namespace

InputQueue::InputQueue(Host& host, Graphics& graphics, FramePresenter& frames)
    : host_(host), graphics_(graphics), frames_(frames) {}

void InputQueue::Attach(MouseDriver& mouse, Keyboard& keyboard) {
  mouse_ = &mouse;
  keyboard_ = &keyboard;
}

void InputQueue::PumpForMouse() {
  Count();
  if (Fetch(false) && Due()) {
    ApplyWaiting();
  } else if (quietReads_ >= kSettleReads) {
    // Until then the program is still acting on the last change, or still
    // drawing, testing again in the same pass: it must run on, not sleep.
    if (ScreenOpen()) frames_.WaitInput(hasWaiting_ ? HoldLeftMs() : Host::kNoTimeout);
    if (Fetch(false) && Due()) ApplyWaiting();
  }
  frames_.PresentIfDue();
}

// While the program waits for a key nobody reads the mouse: what comes
// before the key is applied as it comes.
void InputQueue::PumpForKey() {
  for (;;) {
    if (hasWaiting_) ApplyWaiting();
    if (keyboard_->Pending()) return;
    if (Fetch(true)) continue;
    if (keyboard_->Pending()) return;
    if (!ScreenOpen()) throw std::logic_error("a key is awaited with no screen open: none can come");
    frames_.WaitInput(Host::kNoTimeout);
  }
}

bool InputQueue::PumpKeys() {
  if (Fetch(false) && Due()) ApplyWaiting();
  return keyboard_->Pending();
}

bool InputQueue::Fetch(bool stopAtKey) {
  while (!hasWaiting_) {
    InputEvent event;
    if (!ScreenOpen() || !host_.PollInput(event)) return false;
    switch (event.kind) {
      case InputEvent::Kind::Key:
        keyboard_->Push(event.character, event.scanCode);
        if (stopAtKey) return false;
        break;
      case InputEvent::Kind::Shortcut:
        keyboard_->PushShortcut(event.key, event.shift);
        break;
      case InputEvent::Kind::Close:
        throw ProgramEnd{0};
      default:
        waiting_ = event;
        hasWaiting_ = true;
        break;
    }
  }
  return true;
}

void InputQueue::Count() {
  if (readsSinceChange_ < kSettleReads) ++readsSinceChange_;
  if (graphics_.Generation() != generationAtRead_) {
    generationAtRead_ = graphics_.Generation();
    quietReads_ = 0;
  } else if (quietReads_ < kSettleReads) {
    ++quietReads_;
  }
}

// A change waits until the last one has been through a pass: read
// kSettleReads times, or stood kTapMs (a pass that holds a timed pause reads
// seldom). After a button change the next one waits until the program has
// answered it by drawing, or else for both.
bool InputQueue::Due() const {
  const bool read = readsSinceChange_ >= kSettleReads;
  const bool stood = host_.NowMs() - changeMs_ >= kTapMs;
  if (!IsButtonChange(waiting_) || !lastChangeWasButton_) return read || stood;
  return graphics_.Generation() != generationAtButtonChange_ || (read && stood);
}

// A move that leaves the pointer where it is (or held at the edge of its
// range) changes nothing the program could see, and needs no pass.
void InputQueue::ApplyWaiting() {
  hasWaiting_ = false;
  const bool button = IsButtonChange(waiting_);
  if (button) {
    mouse_->SetButton(waiting_.button, waiting_.kind == InputEvent::Kind::ButtonDown);
    generationAtButtonChange_ = graphics_.Generation();
  } else {
    const int16_t x = mouse_->X(), y = mouse_->Y();
    mouse_->MoveTo(waiting_.x, waiting_.y);
    if (mouse_->X() == x && mouse_->Y() == y) return;
  }
  lastChangeWasButton_ = button;
  readsSinceChange_ = 0;
  quietReads_ = 0;
  changeMs_ = host_.NowMs();
}

uint32_t InputQueue::HoldLeftMs() const {
  const uint32_t stood = host_.NowMs() - changeMs_;
  return stood < kTapMs ? kTapMs - stood : 0;
}

bool InputQueue::ScreenOpen() const { return graphics_.Initialised(); }

}  // namespace platform
