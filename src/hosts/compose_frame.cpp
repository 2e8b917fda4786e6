#include "hosts/compose_frame.h"

#include <array>
#include <cstring>

#include "machine/graphics.h"

namespace platform {
namespace {

// The classic arrow, its tip (the hot spot) top left: X outline, W inside.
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

// Row y of the arrow of pointer over row, where it reaches that row.
void DrawArrowRow(const PointerImage& pointer, int y, const std::array<uint32_t, 16>& colours, uint32_t* row) {
  if (!pointer.visible || y < pointer.y || y >= pointer.y + kArrowHeight) return;
  const char* shape = kArrow[y - pointer.y];
  for (int col = 0; col < kArrowWidth; ++col) {
    const int px = pointer.x + col;
    if (px < 0 || px >= kScreenWidth || shape[col] == ' ') continue;
    row[px] = colours[shape[col] == 'X' ? 0 : 15];
  }
}

// Whether row y holds part of the arrow of pointer.
bool ArrowOnRow(const PointerImage& pointer, int y) {
  return pointer.visible && y >= pointer.y && y < pointer.y + kArrowHeight;
}

}  // namespace

FrameComposer::FrameComposer(const std::array<uint32_t, 16>& colours)
    : colours_(colours), shown_(kScreenWidth * kScreenHeight), row_(kScreenWidth) {}

bool FrameComposer::Update(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer,
                           const RowSink& put, int& first, int& last) {
  const bool pointerMoved = pointer.visible != shownPointer_.visible ||
                            (pointer.visible && (pointer.x != shownPointer_.x || pointer.y != shownPointer_.y));
  first = kScreenHeight;
  last = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* in = pixels + y * kScreenWidth;
    uint8_t* shown = shown_.data() + y * kScreenWidth;
    // A marked row may have been drawn back to what it was, and sends
    // nothing to the host then.
    const bool rowChanged = whole_ || (changed.Marked(y) && std::memcmp(in, shown, kScreenWidth) != 0);
    const bool arrow = ArrowOnRow(shownPointer_, y) || ArrowOnRow(pointer, y);
    if (!rowChanged && !(pointerMoved && arrow)) continue;
    if (rowChanged) std::memcpy(shown, in, kScreenWidth);
    PutRow(y, pointer, put);
    if (first > y) first = y;
    last = y;
  }
  whole_ = false;
  shownPointer_ = pointer;
  return last >= 0;
}

void FrameComposer::Redraw(const RowSink& put) {
  for (int y = 0; y < kScreenHeight; ++y) PutRow(y, shownPointer_, put);
}

void FrameComposer::PutRow(int y, const PointerImage& pointer, const RowSink& put) {
  const uint8_t* in = shown_.data() + y * kScreenWidth;
  for (int x = 0; x < kScreenWidth; ++x) row_[static_cast<size_t>(x)] = colours_[in[x] & 0x0F];
  DrawArrowRow(pointer, y, colours_, row_.data());
  put(y, row_.data());
}

}  // namespace platform
