#include "machine/keyboard.h"

#include "machine/input_queue.h"

namespace platform {

Keyboard::Keyboard(InputQueue& input) : input_(input) {}

uint8_t Keyboard::ReadKey() {
  if (keys_.empty()) input_.PumpForKey();
  const Key key = keys_.front();
  if (key.character == 0 && !scanCodeNext_) {
    scanCodeNext_ = true;
    return 0;
  }
  scanCodeNext_ = false;
  keys_.pop_front();
  return key.character == 0 ? key.scanCode : key.character;
}

bool Keyboard::KeyPressed() { return Pending() || input_.PumpKeys(); }

void Keyboard::Push(uint8_t character, uint8_t scanCode) {
  if (keys_.size() < kBufferKeys) keys_.push_back({character, scanCode});
}

void Keyboard::PushShortcut(uint8_t key, bool shift) { shortcuts_.push_back({key, shift}); }

bool Keyboard::TakeShortcut(Shortcut& shortcut) {
  if (shortcuts_.empty()) return false;
  shortcut = shortcuts_.front();
  shortcuts_.pop_front();
  return true;
}

}  // namespace platform
