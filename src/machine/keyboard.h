#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

class InputQueue;

// Scan codes of the keys without a character that the system reads.
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanDelete = 83;

// A key pressed with Ctrl: a command to the program itself. A letter is
// its capital 'A'..'Z'; the arrows, which type nothing, have the codes
// below, which no letter has.
struct Shortcut {
  uint8_t key = 0;
  bool shift = false;
};
constexpr uint8_t kShortcutUp = 1;
constexpr uint8_t kShortcutDown = 2;
constexpr uint8_t kShortcutLeft = 3;
constexpr uint8_t kShortcutRight = 4;

// The BIOS keyboard: ReadKey waits for a key and gives its character code;
// a key without one gives 0 and then, on the next call, its scan code.
// Its buffer holds kBufferKeys keys, and a key typed while it is full is
// lost, so what was typed long ago is not replayed into later prompts.
// Shortcuts are queued apart and never reach the BIOS buffer, so no line
// input reads them and they change nothing a typed text depends on.
class Keyboard {
 public:
  static constexpr size_t kBufferKeys = 15;

  explicit Keyboard(InputQueue& input);

  uint8_t ReadKey();
  bool KeyPressed();

  // Called by the input queue for each key event it applies.
  void Push(uint8_t character, uint8_t scanCode);
  // True while codes wait to be read.
  bool Pending() const { return !keys_.empty(); }

  // Called by the input queue for each shortcut it applies.
  void PushShortcut(uint8_t key, bool shift);
  // The oldest shortcut not yet taken; false when none waits. Does not
  // read input: shortcuts arrive with the mouse and key reads.
  [[nodiscard]] bool TakeShortcut(Shortcut& shortcut);
  void DropShortcuts() { shortcuts_.clear(); }

 private:
  struct Key {
    uint8_t character;
    uint8_t scanCode;
  };
  InputQueue& input_;
  std::deque<Key> keys_;
  // The front key's character 0 was read; its scan code comes next.
  bool scanCodeNext_ = false;
  std::deque<Shortcut> shortcuts_;
};

}  // namespace platform
