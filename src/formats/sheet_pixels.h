#pragma once

#include <cstdint>
#include <string>

#include "machine/error_or.h"
#include "machine/indexed_image.h"

// How a pixel of a picture someone drew is taken as a colour number, for
// import: its samples as stored, with no gamma or colour space applied,
// must be one of the 16 colours exactly, or it must be fully transparent.

// Larger pictures are refused unread, so a hostile file cannot exhaust
// memory: 32 Mi pixels, far beyond any screen or tile sheet.
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 25;
// Refuses a picture above kMaxPicturePixels, saying so.
platform::ErrorOr<void> CheckPictureSize(uint64_t width, uint64_t height);

// What a pixel stands for: a colour number, or why it is refused.
enum class PixelFault { kNone, kForeign, kPartlyTransparent, kTransparent, kOutsidePalette };

struct PixelReading {
  PixelFault fault = PixelFault::kNone;
  uint8_t colour = 0;
};

// rgba holds samples of 8 bits, or of 16 when wide (where an 8-bit value v
// stands as v * 257). A fully transparent pixel reads as
// transparentColour, or is refused if that is kNoTransparency.
PixelReading ReadPixel(const uint16_t rgba[4], bool wide, int transparentColour);
// Why the pixel at x, y was refused, naming the colour it holds.
std::string DescribePixelFault(PixelFault fault, uint64_t x, uint64_t y, const uint16_t rgba[4], bool wide);

// A picture of RGBA, row by row, as colour numbers, by ReadPixel's rules,
// or why the first pixel refused is. Samples of 8 bits, or of 16.
platform::ErrorOr<platform::IndexedImage> ReadRgbaPicture(const uint8_t* rgba, int width, int height,
                                                          int transparentColour);
platform::ErrorOr<platform::IndexedImage> ReadRgbaPicture(const uint16_t* rgba, int width, int height,
                                                          int transparentColour);
