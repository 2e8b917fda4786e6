#include "platform/compose_frame.h"

#include <array>

#include "platform/ega_palette.h"
#include "platform/graphics.h"

namespace platform {
namespace {

// The classic arrow, its tip (the hot spot) top left: X outline, W inside.
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 17;
constexpr const char* kArrow[kArrowHeight] = {
    "X          ",
    "XX         ",
    "XWX        ",
    "XWWX       ",
    "XWWWX      ",
    "XWWWWX     ",
    "XWWWWWX    ",
    "XWWWWWWX   ",
    "XWWWWWWWX  ",
    "XWWWWWWWWX ",
    "XWWWWWXXXXX",
    "XWWXWWX    ",
    "XWX XWWX   ",
    "XX  XWWX   ",
    "X    XWWX  ",
    "     XWWX  ",
    "      XX   ",
};

constexpr uint32_t Argb(Rgb c) {
  return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}

constexpr std::array<uint32_t, 16> MakeArgbPalette() {
  std::array<uint32_t, 16> argb{};
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = Argb(kEgaPalette[i]);
  return argb;
}
constexpr std::array<uint32_t, 16> kArgb = MakeArgbPalette();

void DrawArrow(int16_t x, int16_t y, uint32_t* argb, int pitch) {
  for (int row = 0; row < kArrowHeight; ++row) {
    const int py = y + row;
    if (py < 0 || py >= kScreenHeight) continue;
    for (int col = 0; col < kArrowWidth; ++col) {
      const int px = x + col;
      const char c = kArrow[row][col];
      if (px < 0 || px >= kScreenWidth || c == ' ') continue;
      argb[py * pitch + px] = kArgb[c == 'X' ? 0 : 15];
    }
  }
}

}  // namespace

void ComposeFrame(const uint8_t* pixels, const PointerImage& pointer, uint32_t* argb, int pitch) {
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* in = pixels + y * kScreenWidth;
    uint32_t* out = argb + y * pitch;
    for (int x = 0; x < kScreenWidth; ++x) out[x] = kArgb[in[x] & 0x0F];
  }
  if (pointer.visible) DrawArrow(pointer.x, pointer.y, argb, pitch);
}

}  // namespace platform
