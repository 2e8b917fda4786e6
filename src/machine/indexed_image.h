#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// An image of colour indices 0..15, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  // Where pixel (x, y), inside the image, lies in pixels.
  size_t At(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); }
};

}  // namespace platform
