#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// An image of 8-bit red, green and blue samples, three bytes a pixel, row
// by row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

}  // namespace platform
