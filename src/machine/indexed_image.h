#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// An image of colour indices 0..15, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace platform
