#include "hosts/app_icon.h"

#include <cstddef>

namespace platform {

namespace {

// A paint bucket pouring, as the Fill tool shows it: hexadecimal colour
// numbers, "." clear.
const char* const kArt[kAppIconSize] = {
    "................",
    ".....0000.......",
    "....0....0......",
    "...0..00..0.....",
    "...0.0880.0.....",
    "....087880......",
    "...0878880......",
    "..087888880.....",
    ".08788888880....",
    "..0888888880....",
    "...088888011....",
    "....0888011911..",
    ".....08801191...",
    "......00.1191...",
    "........1119911.",
    "......1111111111",
};

uint8_t Cell(char c) {
  if (c == '.') return kIconClear;
  return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

}  // namespace

std::vector<uint8_t> AppIcon(int scale) {
  const int size = kAppIconSize * scale;
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) pixels.push_back(Cell(kArt[y / scale][x / scale]));
  }
  return pixels;
}

}  // namespace platform
