#include "formats/sheet_pixels.h"

#include <cstdio>
#include <cstring>

#include "formats/indexed_png.h"
#include "machine/ega_palette.h"

namespace {

// 16-bit samples hold an 8-bit value v as v * 257 (0xAA as 0xAAAA).
constexpr int kWideSample = 257;

std::string Hex(const uint16_t* samples, int count, bool wide) {
  std::string text = "#";
  char digits[5];
  for (int i = 0; i < count; ++i) {
    std::snprintf(digits, sizeof digits, wide ? "%04X" : "%02X", samples[i]);
    text += digits;
  }
  return text;
}

std::string Point(uint64_t x, uint64_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

platform::ErrorOr<void> CheckPictureSize(uint64_t width, uint64_t height) {
  if (width * height <= kMaxPicturePixels) return {};
  return platform::Error::NotUnderstood("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                                        " pixels, too large to read");
}

PixelReading ReadPixel(const uint16_t rgba[4], bool wide, int transparentColour) {
  const uint16_t max = wide ? 0xFFFF : 0xFF;
  if (rgba[3] == 0) {
    if (transparentColour == kNoTransparency) return {PixelFault::kTransparent, 0};
    return {PixelFault::kNone, static_cast<uint8_t>(transparentColour)};
  }
  if (rgba[3] != max) return {PixelFault::kPartlyTransparent, 0};
  const int scale = wide ? kWideSample : 1;
  for (uint8_t i = 0; i < platform::kEgaPalette.size(); ++i) {
    const platform::Rgb& c = platform::kEgaPalette[i];
    if (rgba[0] == c.r * scale && rgba[1] == c.g * scale && rgba[2] == c.b * scale) return {PixelFault::kNone, i};
  }
  return {PixelFault::kForeign, 0};
}

std::string DescribePixelFault(PixelFault fault, uint64_t x, uint64_t y, const uint16_t rgba[4], bool wide) {
  std::string pixel = "pixel " + Point(x, y);
  switch (fault) {
    case PixelFault::kForeign:
      return pixel + " has colour " + Hex(rgba, 3, wide) + ", which is not one of the 16 EGA colours";
    case PixelFault::kPartlyTransparent:
      return pixel + " is partly transparent (" + Hex(rgba, 4, wide) +
             "): a pixel must be fully opaque or fully transparent";
    case PixelFault::kTransparent:
      return pixel + " is transparent (" + Hex(rgba, 4, wide) + ")";
    case PixelFault::kOutsidePalette:
    case PixelFault::kNone:
      break;
  }
  return pixel + " has a palette index outside the file's palette";
}

namespace {

template <typename Sample>
platform::ErrorOr<platform::IndexedImage> ReadSamples(const Sample* rgba, int width, int height, int transparentColour) {
  const bool wide = sizeof(Sample) == 2;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> pixels(count);
  uint16_t samples[4];
  uint16_t last[4] = {0, 0, 0, 0};
  PixelReading reading{PixelFault::kForeign, 0};
  for (size_t i = 0; i < count; ++i) {
    for (size_t s = 0; s < 4; ++s) samples[s] = rgba[4 * i + s];
    // Neighbours mostly share a colour; look it up only on a change.
    if (std::memcmp(samples, last, sizeof samples) != 0 || reading.fault != PixelFault::kNone) {
      reading = ReadPixel(samples, wide, transparentColour);
      std::memcpy(last, samples, sizeof samples);
    }
    if (reading.fault != PixelFault::kNone) {
      return platform::Error::NotUnderstood(DescribePixelFault(reading.fault, i % static_cast<size_t>(width),
                                                               i / static_cast<size_t>(width), samples, wide));
    }
    pixels[i] = reading.colour;
  }
  platform::IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  return image;
}

}  // namespace

platform::ErrorOr<platform::IndexedImage> ReadRgbaPicture(const uint8_t* rgba, int width, int height,
                                                          int transparentColour) {
  return ReadSamples(rgba, width, height, transparentColour);
}

platform::ErrorOr<platform::IndexedImage> ReadRgbaPicture(const uint16_t* rgba, int width, int height,
                                                          int transparentColour) {
  return ReadSamples(rgba, width, height, transparentColour);
}
