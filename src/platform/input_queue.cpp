#include "platform/input_queue.h"

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_end.h"

namespace platform {

namespace {

// One display frame: while input keeps arriving, frames are shown no more
// often than this.
constexpr uint32_t kFrameMs = 16;
// How long an idle read lets the host sleep before the program polls again.
// Input ends a sleep at once. With no button down no loop of the program
// has anything to repeat, so it may sleep long; with one down it may be
// repeating an action (an arrow held, a tool button held) and polls often.
constexpr uint32_t kIdleWaitMs = 50;
constexpr uint32_t kButtonHeldWaitMs = 4;

}  // namespace

InputQueue::InputQueue(Host& host, Graphics& graphics) : host_(host), graphics_(graphics) {}

void InputQueue::Attach(MouseDriver& mouse, Keyboard& keyboard) {
  mouse_ = &mouse;
  keyboard_ = &keyboard;
}

void InputQueue::PumpForMouse() {
  if (Apply(Stop::ButtonChange)) {
    if (Changed() && host_.NowMs() - lastPresentMs_ >= kFrameMs) Present();
    return;
  }
  PresentIfChanged();
  host_.WaitInput(mouse_->Buttons() != 0 ? kButtonHeldWaitMs : kIdleWaitMs);
  Apply(Stop::ButtonChange);
}

void InputQueue::PumpForKey() {
  for (;;) {
    Apply(Stop::Key);
    if (keyboard_->Pending()) return;
    PresentIfChanged();
    host_.WaitInput(kIdleWaitMs);
  }
}

bool InputQueue::PumpKeys() {
  Apply(Stop::ButtonChange);
  return keyboard_->Pending();
}

void InputQueue::PresentIfChanged() {
  if (Changed()) Present();
}

bool InputQueue::Apply(Stop stop) {
  bool any = false;
  bool stopped = false;
  while (!stopped && ApplyOne(stop, stopped)) any = true;
  return any;
}

bool InputQueue::ApplyOne(Stop stop, bool& stopped) {
  InputEvent event;
  if (!host_.PollInput(event)) return false;
  switch (event.kind) {
    case InputEvent::Kind::Motion:
      mouse_->MoveTo(event.x, event.y);
      break;
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
      mouse_->SetButton(event.button, event.kind == InputEvent::Kind::ButtonDown);
      stopped = stop == Stop::ButtonChange;
      break;
    case InputEvent::Kind::Key:
      keyboard_->Push(event.character, event.scanCode);
      stopped = stop == Stop::Key;
      break;
    case InputEvent::Kind::Shortcut:
      keyboard_->PushShortcut(event.letter, event.shift);
      break;
    case InputEvent::Kind::Close:
      throw ProgramEnd{0};
  }
  return true;
}

// Nothing is shown before graphics start or after they end: there is no
// screen then.
bool InputQueue::Changed() const {
  if (!graphics_.Initialised()) return false;
  if (graphics_.Generation() != presentedGeneration_) return true;
  if (mouse_->Visible() != presentedVisible_) return true;
  return mouse_->Visible() && (mouse_->X() != presentedX_ || mouse_->Y() != presentedY_);
}

void InputQueue::Present() {
  PointerImage pointer{mouse_->Visible(), mouse_->X(), mouse_->Y()};
  host_.Present(graphics_.Pixels(), pointer);
  presentedGeneration_ = graphics_.Generation();
  presentedVisible_ = pointer.visible;
  presentedX_ = pointer.x;
  presentedY_ = pointer.y;
  lastPresentMs_ = host_.NowMs();
}

}  // namespace platform
