#include "controls/arrow_repeat.h"

#include "runtime/runtime.h"

bool ArrowRepeat::Step(const TextButton* held) {
  if (held == nullptr) {
    held_ = nullptr;
    return false;
  }
  const uint32_t now = ClockMs();
  bool step = true;
  if (held != held_) {
    held_ = held;
    nextMs_ = now + kFirstRepeatMs;
  } else if (static_cast<int32_t>(now - nextMs_) < 0) {
    step = false;
  } else {
    // A pass slower than the pace is not made up for with a burst.
    nextMs_ += kRepeatMs;
    if (static_cast<int32_t>(now - nextMs_) >= 0) nextMs_ = now + kRepeatMs;
  }
  WakeAt(nextMs_);
  return step;
}
