#include "machine/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "machine/font8x8.h"
#include "machine/host.h"
#include "machine/image_record.h"
#include "machine/machine.h"

namespace platform {

namespace {

constexpr int kGlyphSize = 8;

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }
// Where an on-screen pixel lies in video memory.
size_t Offset(int x, int y) { return static_cast<size_t>(y * kScreenWidth + x); }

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
  changedRows_ = ChangedRows::All();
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
  return ImageRecordSize(std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

// An area too large for a record (ImageSize 0) is not captured at all, as
// no buffer can hold it. Pixels off the screen are captured as black.
void Graphics::GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* record) {
  RequireGraphics();
  if (ImageSize(x1, y1, x2, y2) == 0) return;
  int left = std::min(x1, x2);
  int top = std::min(y1, y2);
  IndexedImage area;
  area.width = std::abs(x2 - x1) + 1;
  area.height = std::abs(y2 - y1) + 1;
  area.pixels.reserve(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
  for (int row = 0; row < area.height; ++row) {
    for (int column = 0; column < area.width; ++column) {
      int x = left + column;
      int y = top + row;
      area.pixels.push_back(OnScreen(x, y) ? pixels_[Offset(x, y)] : 0);
    }
  }
  PackImageRecord(area, static_cast<uint8_t*>(record));
}

// Only the copying put exists here; the program uses no other mode.
void Graphics::PutImage(int16_t x, int16_t y, const void* record, int16_t /*mode*/) {
  RequireGraphics();
  IndexedImage image = UnpackImageRecord(static_cast<const uint8_t*>(record));
  const uint8_t* pixel = image.pixels.data();
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) Plot(x + column, y + row, *pixel++);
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

uint8_t Graphics::Pixel(int16_t x, int16_t y) const { return OnScreen(x, y) ? pixels_[Offset(x, y)] : 0; }

void Graphics::SetPixel(int16_t x, int16_t y, uint8_t color) { Plot(x, y, color); }

ChangedRows Graphics::TakeChangedRows() {
  const ChangedRows rows = changedRows_;
  changedRows_ = ChangedRows();
  return rows;
}

void Graphics::RequireGraphics() const {
  if (!initialised_) Halt("BGI Error: Graphics not initialized (use InitGraph)", 1);
}

void Graphics::Plot(int x, int y, uint8_t color) {
  if (!OnScreen(x, y)) return;
  uint8_t& pixel = pixels_[Offset(x, y)];
  uint8_t value = color & 0x0F;
  if (pixel == value) return;
  pixel = value;
  ++generation_;
  changedRows_.Mark(y);
}

void Graphics::LinePixel(int x, int y) {
  if (!OnScreen(x, y)) return;
  uint8_t color = static_cast<uint8_t>(color_);
  if (writeMode_ == kXorPut) color ^= pixels_[Offset(x, y)];
  Plot(x, y, color);
}

}  // namespace platform
