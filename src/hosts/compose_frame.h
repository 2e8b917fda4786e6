#pragma once

#include <cstdint>
#include <vector>

#include "machine/host.h"

namespace platform {

// The picture a window shows: 640 x 480 colour indices (low four bits) as
// ARGB in the EGA colours, with the driver's arrow drawn over it where and
// while the pointer is visible. Video memory itself never holds the arrow.
// It is kept up to date from frame to frame: only the rows whose indices
// changed, or that the arrow left or entered, are converted again, so
// moving the pointer over a still picture costs a few rows, not a screen.
class FrameComposer {
 public:
  FrameComposer();
  // Brings the picture up to pixels and pointer; rows first..last (both
  // included) changed. False when nothing did.
  [[nodiscard]] bool Update(const uint8_t* pixels, const PointerImage& pointer, int& first, int& last);
  // The next Update redoes every row, as when the window lost its picture.
  void Invalidate() { whole_ = true; }
  const uint32_t* Argb() const { return argb_.data(); }

 private:
  std::vector<uint8_t> shown_;  // the indices the picture was made from
  std::vector<uint32_t> argb_;
  PointerImage shownPointer_;
  bool whole_ = true;
};

}  // namespace platform
