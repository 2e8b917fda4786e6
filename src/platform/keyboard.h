#pragma once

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

// The BIOS keyboard: ReadKey waits for a key and gives its character code;
// a key without one gives 0 and then, on the next call, its scan code.
class Keyboard {
 public:
  explicit Keyboard(InputQueue& input);

  uint8_t ReadKey();
  bool KeyPressed();

  // Called by the input queue for each key event it applies.
  void Push(uint8_t character, uint8_t scanCode);
  // True while codes wait to be read.
  bool Pending() const { return !codes_.empty(); }

 private:
  InputQueue& input_;
  std::deque<uint8_t> codes_;
};

}  // namespace platform
