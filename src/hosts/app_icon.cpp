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

// A tile file: a page with a folded corner, four tiles painted on it.
const char* const kFileArt[kAppIconSize] = {
    "..00000000......",
    "..0FFFFFF00.....",
    "..0FFFFFF070....",
    "..0FFFFFF0770...",
    "..0FFFFFF00000..",
    "..0FFFFFFFFFF0..",
    "..0F4444EEEEF0..",
    "..0F4444EEEEF0..",
    "..0F4444EEEEF0..",
    "..0F4444EEEEF0..",
    "..0F22229999F0..",
    "..0F22229999F0..",
    "..0F22229999F0..",
    "..0F22229999F0..",
    "..0FFFFFFFFFF0..",
    "..000000000000..",
};

uint8_t Cell(char c) {
  if (c == '.') return kIconClear;
  return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

std::vector<uint8_t> Magnify(const char* const (&art)[kAppIconSize], int scale) {
  const int size = kAppIconSize * scale;
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) pixels.push_back(Cell(art[y / scale][x / scale]));
  }
  return pixels;
}

}  // namespace

std::vector<uint8_t> AppIcon(int scale) { return Magnify(kArt, scale); }

std::vector<uint8_t> TileFileIcon(int scale) { return Magnify(kFileArt, scale); }

}  // namespace platform
