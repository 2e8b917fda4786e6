#include "machine/mouse_driver.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "machine/input_queue.h"

namespace platform {

namespace {

constexpr int16_t kCentreX = 320;
constexpr int16_t kCentreY = 240;

}  // namespace

MouseDriver::MouseDriver(InputQueue& input) : input_(input) {}

uint16_t MouseDriver::Reset() {
  if (!installed_) return 0;
  counter_ = -1;
  minX_ = 0;
  maxX_ = kMaxX;
  minY_ = 0;
  maxY_ = kMaxY;
  x_ = kCentreX;
  y_ = kCentreY;
  buttons_ = 0;
  input_.HoldForThisPass();
  return 0xFFFF;
}

void MouseDriver::Show() {
  if (counter_ < 0) ++counter_;
}

void MouseDriver::Hide() {
  if (counter_ > std::numeric_limits<int16_t>::min()) --counter_;
}

void MouseDriver::Read(uint16_t& buttons, uint16_t& x, uint16_t& y) {
  input_.PumpForMouse();
  buttons = buttons_;
  x = static_cast<uint16_t>(x_);
  y = static_cast<uint16_t>(y_);
}

// A reversed range is taken the other way round, as the PC driver does.
void MouseDriver::SetXRange(int16_t min, int16_t max) {
  if (min > max) std::swap(min, max);
  minX_ = min;
  maxX_ = max;
  Clamp();
}

void MouseDriver::SetYRange(int16_t min, int16_t max) {
  if (min > max) std::swap(min, max);
  minY_ = min;
  maxY_ = max;
  Clamp();
}

// The host pointer is absolute: the driver's pointer is wherever it is,
// held inside the range, and follows it again once the range allows.
void MouseDriver::MoveTo(int16_t hostX, int16_t hostY) {
  x_ = hostX;
  y_ = hostY;
  Clamp();
}

bool MouseDriver::Moves(int16_t hostX, int16_t hostY) const {
  return std::clamp(hostX, minX_, maxX_) != x_ || std::clamp(hostY, minY_, maxY_) != y_;
}

// The driver reports sixteen buttons at most; a host's higher button
// numbers have no bit and change nothing.
void MouseDriver::SetButton(uint8_t button, bool down) {
  if (button >= 16) return;
  const auto bit = static_cast<uint16_t>(1u << button);
  buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
}

void MouseDriver::Clamp() {
  x_ = std::clamp(x_, minX_, maxX_);
  y_ = std::clamp(y_, minY_, maxY_);
}

}  // namespace platform
