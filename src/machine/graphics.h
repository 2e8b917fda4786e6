#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/changed_rows.h"
#include "machine/screen_size.h"

namespace platform {

class Host;

constexpr int16_t kDetect = 0;
constexpr uint16_t kSolidFill = 1;
constexpr int16_t kCopyPut = 0;
constexpr int16_t kXorPut = 1;
constexpr int16_t kNormalPut = 0;
constexpr int16_t kGrOk = 0;
constexpr int16_t kGrNoInitGraph = -1;
constexpr int16_t kGrNotDetected = -2;

struct FillSettings {
  uint16_t pattern = kSolidFill;
  uint16_t color = 15;
};

// The BGI graphics interface over 640 x 480 pixels of video memory, one
// colour index 0..15 each. Every operation clips to the screen. Drawing
// before InitGraph succeeded ends the program with BGI's message, exit 1.
class Graphics {
 public:
  explicit Graphics(Host& host);

  void InitGraph(int16_t driver, const std::string& driverPath);
  int16_t GraphResult();  // the last result, then reset to grOk
  void CloseGraph();
  bool Initialised() const { return initialised_; }

  int16_t GetMaxX() const { return kScreenWidth - 1; }
  int16_t GetMaxY() const { return kScreenHeight - 1; }

  void SetColor(uint16_t color);
  uint16_t GetColor() const { return color_; }
  void SetFillStyle(uint16_t pattern, uint16_t color);
  FillSettings GetFillSettings() const { return fill_; }
  void SetWriteMode(int16_t mode);

  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void PutPixel(int16_t x, int16_t y, uint16_t color);
  uint16_t GetPixel(int16_t x, int16_t y);

  // Image records: word width-1, word height-1, then per row the four bit
  // planes (plane 0 first), each (w + 7) div 8 bytes with the leftmost pixel
  // in the top bit, then two zero bytes; image_record.h packs them. Tile
  // files hold this layout. An area whose record would not fit 16 bits
  // (ImageSize 0) is not captured. PutImage copies whatever the mode.
  uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* record);
  void PutImage(int16_t x, int16_t y, const void* record, int16_t mode);

  void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);
  void OutTextXY(int16_t x, int16_t y, const std::string& text);
  uint16_t TextWidth(const std::string& text) const;
  uint16_t TextHeight(const std::string& text) const;

  // Video memory as the hosts and tests see it. Pixel() and SetPixel()
  // bypass the BGI state (no initialisation check, no write mode).
  const uint8_t* Pixels() const { return pixels_.data(); }
  uint8_t Pixel(int16_t x, int16_t y) const;
  void SetPixel(int16_t x, int16_t y, uint8_t color);
  // Raised whenever video memory changes, so hosts present only on change.
  uint64_t Generation() const { return generation_; }
  // The rows changed since the last call, which starts the next count.
  ChangedRows TakeChangedRows();

 private:
  void RequireGraphics() const;
  // Stores the low four bits of color, clipped to the screen.
  void Plot(int x, int y, uint8_t color);
  // One pixel of a line or outline in the current colour and write mode.
  void LinePixel(int x, int y);

  Host& host_;
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  bool initialised_ = false;
  int16_t result_ = kGrOk;
  uint16_t color_ = 15;
  FillSettings fill_;
  int16_t writeMode_ = kCopyPut;
  uint64_t generation_ = 0;
  ChangedRows changedRows_;
};

}  // namespace platform
