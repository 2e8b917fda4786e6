#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font8x8.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace platform {

namespace {

constexpr int kGlyphSize = 8;
constexpr int kRecordHeader = 4;   // width - 1, height - 1
constexpr int kRecordTrailer = 2;  // two zero bytes

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

int PlaneRowBytes(int width) { return (width + 7) / 8; }

}  // namespace

Graphics::Graphics(Host& host) : host_(host) {}

void Graphics::InitGraph(int16_t /*driver*/, const std::string& /*driverPath*/) {
  if (!host_.OpenScreen()) {
    initialised_ = false;
    result_ = kGrNotDetected;
    return;
  }
  initialised_ = true;
  result_ = kGrOk;
  pixels_.fill(0);
  ++generation_;
  color_ = 15;
  fill_ = FillSettings{};
  writeMode_ = kCopyPut;
}

int16_t Graphics::GraphResult() {
  int16_t result = result_;
  result_ = kGrOk;
  return result;
}

void Graphics::CloseGraph() {
  host_.CloseScreen();
  initialised_ = false;
}

void Graphics::SetColor(uint16_t color) { color_ = color; }

void Graphics::SetFillStyle(uint16_t pattern, uint16_t color) { fill_ = FillSettings{pattern, color}; }

void Graphics::SetWriteMode(int16_t mode) { writeMode_ = mode; }

// Every pattern fills solid: the program asks for no other.
void Graphics::Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  int left = std::max<int>(std::min(x1, x2), 0);
  int right = std::min<int>(std::max(x1, x2), kScreenWidth - 1);
  int top = std::max<int>(std::min(y1, y2), 0);
  int bottom = std::min<int>(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) Plot(x, y, static_cast<uint8_t>(fill_.color));
  }
}

void Graphics::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  int dx = std::abs(x2 - x1);
  int dy = -std::abs(y2 - y1);
  int stepX = x1 < x2 ? 1 : -1;
  int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    LinePixel(x, y);
    if (x == x2 && y == y2) break;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

// Drawn side by side rather than as four Line calls, so that each corner is
// touched once and an XOR rectangle drawn twice leaves no trace.
void Graphics::Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  int left = std::min(x1, x2);
  int right = std::max(x1, x2);
  int top = std::min(y1, y2);
  int bottom = std::max(y1, y2);
  for (int x = left; x <= right; ++x) {
    LinePixel(x, top);
    if (bottom != top) LinePixel(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    LinePixel(left, y);
    if (right != left) LinePixel(right, y);
  }
}

void Graphics::PutPixel(int16_t x, int16_t y, uint16_t color) {
  RequireGraphics();
  Plot(x, y, static_cast<uint8_t>(color));
}

uint16_t Graphics::GetPixel(int16_t x, int16_t y) {
  RequireGraphics();
  return Pixel(x, y);
}

uint16_t Graphics::ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  int32_t size = (std::abs(x2 - x1) / 8 + 1) * 4 * (std::abs(y2 - y1) + 1) + kRecordHeader + kRecordTrailer;
  return size > 0xFFFF ? 0 : static_cast<uint16_t>(size);
}

// An area too large for a record (ImageSize 0) is not captured at all, as
// no buffer can hold it.
void Graphics::GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* record) {
  RequireGraphics();
  if (ImageSize(x1, y1, x2, y2) == 0) return;
  int left = std::min(x1, x2);
  int top = std::min(y1, y2);
  int width = std::abs(x2 - x1) + 1;
  int height = std::abs(y2 - y1) + 1;
  int rowBytes = PlaneRowBytes(width);
  auto* out = static_cast<uint8_t*>(record);
  *out++ = static_cast<uint8_t>(width - 1);
  *out++ = static_cast<uint8_t>((width - 1) >> 8);
  *out++ = static_cast<uint8_t>(height - 1);
  *out++ = static_cast<uint8_t>((height - 1) >> 8);
  for (int row = 0; row < height; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      std::fill(out, out + rowBytes, 0);
      for (int column = 0; column < width; ++column) {
        int x = left + column;
        int y = top + row;
        uint8_t color = OnScreen(x, y) ? pixels_[y * kScreenWidth + x] : 0;
        if (color & (1 << plane)) out[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
      }
      out += rowBytes;
    }
  }
  out[0] = 0;
  out[1] = 0;
}

// Only the copying put exists here; the program uses no other mode.
void Graphics::PutImage(int16_t x, int16_t y, const void* record, int16_t /*mode*/) {
  RequireGraphics();
  const auto* in = static_cast<const uint8_t*>(record);
  int width = (in[0] | (in[1] << 8)) + 1;
  int height = (in[2] | (in[3] << 8)) + 1;
  int rowBytes = PlaneRowBytes(width);
  in += kRecordHeader;
  for (int row = 0; row < height; ++row, in += 4 * rowBytes) {
    int py = y + row;
    if (py < 0 || py >= kScreenHeight) continue;
    for (int column = 0; column < width; ++column) {
      int px = x + column;
      if (px < 0 || px >= kScreenWidth) continue;
      uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
      uint8_t color = 0;
      for (int plane = 0; plane < 4; ++plane) {
        if (in[plane * rowBytes + column / 8] & bit) color |= static_cast<uint8_t>(1 << plane);
      }
      Plot(px, py, color);
    }
  }
}

// Only the built-in 8 x 8 font at size 1, written horizontally, exists.
void Graphics::SetTextStyle(uint16_t /*font*/, uint16_t /*direction*/, uint16_t /*size*/) {}

void Graphics::OutTextXY(int16_t x, int16_t y, const std::string& text) {
  RequireGraphics();
  int left = x;
  for (char code : text) {
    const uint8_t* glyph = Glyph(static_cast<uint8_t>(code));
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int column = 0; column < kGlyphSize; ++column) {
        if (glyph[row] & (0x80 >> column)) Plot(left + column, y + row, static_cast<uint8_t>(color_));
      }
    }
    left += kGlyphSize;
  }
}

uint16_t Graphics::TextWidth(const std::string& text) const {
  return static_cast<uint16_t>(kGlyphSize * text.size());
}

uint16_t Graphics::TextHeight(const std::string& /*text*/) const { return kGlyphSize; }

uint8_t Graphics::Pixel(int16_t x, int16_t y) const {
  return OnScreen(x, y) ? pixels_[y * kScreenWidth + x] : 0;
}

void Graphics::SetPixel(int16_t x, int16_t y, uint8_t color) { Plot(x, y, color); }

void Graphics::RequireGraphics() const {
  if (!initialised_) Halt("BGI Error: Graphics not initialized (use InitGraph)", 1);
}

void Graphics::Plot(int x, int y, uint8_t color) {
  if (!OnScreen(x, y)) return;
  uint8_t& pixel = pixels_[y * kScreenWidth + x];
  uint8_t value = color & 0x0F;
  if (pixel == value) return;
  pixel = value;
  ++generation_;
}

void Graphics::LinePixel(int x, int y) {
  if (!OnScreen(x, y)) return;
  uint8_t color = static_cast<uint8_t>(color_);
  if (writeMode_ == kXorPut) color ^= pixels_[y * kScreenWidth + x];
  Plot(x, y, color);
}

}  // namespace platform
