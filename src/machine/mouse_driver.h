#pragma once

#include <cstdint>

namespace platform {

class InputQueue;

// The INT 33h mouse driver, functions 0, 1, 2, 3, 7 and 8. The pointer is
// drawn by the host over the presented picture, never into video memory.
class MouseDriver {
 public:
  explicit MouseDriver(InputQueue& input);

  // Function 0: 0xFFFF when installed (then pointer hidden at the centre,
  // full-screen range, no button down until the mouse reports one), 0 when
  // no driver is installed. Reads answer with that centre, whatever the
  // host pointer does, until the pass under way ends; then the pointer
  // follows the host again.
  uint16_t Reset();
  void Show();  // function 1: raises the counter towards 0
  void Hide();  // function 2: lowers the counter
  // Function 3: the buttons and the position as the input queue has them.
  void Read(uint16_t& buttons, uint16_t& x, uint16_t& y);
  void SetXRange(int16_t min, int16_t max);  // function 7
  void SetYRange(int16_t min, int16_t max);  // function 8

  void SetInstalled(bool installed) { installed_ = installed; }
  bool Visible() const { return counter_ == 0; }
  int16_t Counter() const { return counter_; }
  int16_t X() const { return x_; }
  int16_t Y() const { return y_; }
  uint16_t Buttons() const { return buttons_; }

  // Called by the input queue for each event it applies.
  void MoveTo(int16_t hostX, int16_t hostY);
  // Whether MoveTo would change the position, inside the range as it is.
  bool Moves(int16_t hostX, int16_t hostY) const;
  void SetButton(uint8_t button, bool down);

 private:
  void Clamp();

  InputQueue& input_;
  bool installed_ = true;
  int16_t counter_ = -1;
  int16_t x_ = 320;
  int16_t y_ = 240;
  uint16_t buttons_ = 0;
  int16_t minX_ = 0, maxX_ = kMaxX, minY_ = 0, maxY_ = kMaxY;
  static constexpr int16_t kMaxX = 639;
  static constexpr int16_t kMaxY = 479;
};

}  // namespace platform
