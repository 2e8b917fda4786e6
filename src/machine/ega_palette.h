#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
  uint8_t r, g, b;
};

// The 16 standard EGA colours, indexed by colour number.
constexpr std::array<Rgb, 16> kEgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

constexpr uint32_t Argb(Rgb c) {
  return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}

constexpr std::array<uint32_t, 16> MakeArgbPalette() {
  std::array<uint32_t, 16> argb{};
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = Argb(kEgaPalette[i]);
  return argb;
}

// The same colours as opaque ARGB pixels, as windows show them.
constexpr std::array<uint32_t, 16> kEgaArgb = MakeArgbPalette();

}  // namespace platform
