#include "machine/keyboard.h"

#include "machine/input_queue.h"

namespace platform {

Keyboard::Keyboard(InputQueue& input) : input_(input) {}

uint8_t Keyboard::ReadKey() {
  if (codes_.empty()) input_.PumpForKey();
  uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

bool Keyboard::KeyPressed() { return Pending() || input_.PumpKeys(); }

void Keyboard::Push(uint8_t character, uint8_t scanCode) {
  codes_.push_back(character);
  if (character == 0) codes_.push_back(scanCode);
}

void Keyboard::PushShortcut(uint8_t key, bool shift) { shortcuts_.push_back({key, shift}); }

bool Keyboard::TakeShortcut(Shortcut& shortcut) {
  if (shortcuts_.empty()) return false;
  shortcut = shortcuts_.front();
  shortcuts_.pop_front();
  return true;
}

}  // namespace platform
