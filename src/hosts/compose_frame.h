#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "machine/host.h"

namespace platform {

// The driver's arrow covers this box from the pointer's place, its tip.
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 17;

// The picture a screen shows: 640 x 480 colour indices (low four bits) in
// the EGA colours, with the driver's arrow drawn over it where and while
// the pointer is visible. Video memory itself never holds the arrow. The
// host keeps the picture (its window's pixels, the page's image), and is
// handed only the rows whose indices changed, or that the arrow left or
// entered: moving the pointer over a still picture costs a few rows, not a
// screen, and no second copy of the screen is kept.
class FrameComposer {
 public:
  // Row y of the picture: 640 pixels, each the host's value of its colour.
  using RowSink = std::function<void(int y, const uint32_t* row)>;

  // colours: the host's pixel value of each of the 16 colours.
  explicit FrameComposer(const std::array<uint32_t, 16>& colours);
  // Brings the host's picture up to pixels and pointer, handing put each
  // row that changed; rows first..last (both included) changed. Only the
  // rows marked in changed are looked at in pixels, the others being as
  // they were. False when nothing changed.
  [[nodiscard]] bool Update(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer,
                            const RowSink& put, int& first, int& last);
  // The next Update hands every row, as when the host's picture is new.
  void Invalidate() { whole_ = true; }
  // Hands put every row of the picture last composed again, for a host
  // that lost its picture.
  void Redraw(const RowSink& put);

 private:
  void PutRow(int y, const PointerImage& pointer, const RowSink& put);

  std::array<uint32_t, 16> colours_;
  std::vector<uint8_t> shown_;  // the indices the picture was made from
  std::vector<uint32_t> row_;
  PointerImage shownPointer_;
  bool whole_ = true;
};

}  // namespace platform
