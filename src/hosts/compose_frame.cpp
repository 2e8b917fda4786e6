#include "hosts/compose_frame.h"

#include <array>
#include <cstring>

#include "machine/ega_palette.h"
#include "machine/graphics.h"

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

void DrawArrow(int16_t x, int16_t y, uint32_t* argb, int pitch) {
  for (int row = 0; row < kArrowHeight; ++row) {
    const int py = y + row;
    if (py < 0 || py >= kScreenHeight) continue;
    for (int col = 0; col < kArrowWidth; ++col) {
      const int px = x + col;
      const char c = kArrow[row][col];
      if (px < 0 || px >= kScreenWidth || c == ' ') continue;
      argb[py * pitch + px] = kEgaArgb[c == 'X' ? 0 : 15];
    }
  }
}

void ConvertRow(const uint8_t* in, uint32_t* out) {
  for (int x = 0; x < kScreenWidth; ++x) out[x] = kEgaArgb[in[x] & 0x0F];
}

// Whether row y holds part of the arrow of pointer.
bool ArrowOnRow(const PointerImage& pointer, int y) {
  return pointer.visible && y >= pointer.y && y < pointer.y + kArrowHeight;
}

}  // namespace

FrameComposer::FrameComposer() : shown_(kScreenWidth * kScreenHeight), argb_(kScreenWidth * kScreenHeight) {}

bool FrameComposer::Update(const uint8_t* pixels, const PointerImage& pointer, int& first, int& last) {
  const bool pointerMoved = pointer.visible != shownPointer_.visible ||
                            (pointer.visible && (pointer.x != shownPointer_.x || pointer.y != shownPointer_.y));
  first = kScreenHeight;
  last = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* in = pixels + y * kScreenWidth;
    uint8_t* shown = shown_.data() + y * kScreenWidth;
    const bool changed = whole_ || std::memcmp(in, shown, kScreenWidth) != 0;
    const bool arrow = ArrowOnRow(shownPointer_, y) || ArrowOnRow(pointer, y);
    if (!changed && !(pointerMoved && arrow)) continue;
    if (changed) std::memcpy(shown, in, kScreenWidth);
    ConvertRow(in, argb_.data() + y * kScreenWidth);
    if (first > y) first = y;
    last = y;
  }
  whole_ = false;
  shownPointer_ = pointer;
  if (last < 0) return false;
  // Redrawn rows lost their part of the arrow; the arrow never reaches a
  // row that was not redrawn unless it stood still over it, where it stays.
  if (pointer.visible) DrawArrow(pointer.x, pointer.y, argb_.data(), kScreenWidth);
  return true;
}

}  // namespace platform
