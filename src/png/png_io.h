#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/indexed_png.h"
#include "formats/sheet_pixels.h"
#include "machine/error_or.h"
#include "machine/indexed_image.h"

// PNG files read with libpng; they are written by EncodeIndexedPng.
namespace platform {

// The most bytes read as one PNG file: room for the largest accepted
// picture (kMaxPicturePixels) even uncompressed.
constexpr size_t kMaxPngFileBytes = size_t{1} << 28;

// Writes the image as EncodeIndexedPng makes it, replacing path atomically;
// false on any failure.
[[nodiscard]] bool WritePng(const std::string& path, const IndexedImage& image);

// A picture's width and height.
struct PictureSize {
  int width = 0;
  int height = 0;
};
// The picture's size from the PNG's header, without decoding it.
ErrorOr<PictureSize> DecodePngSize(const std::vector<uint8_t>& bytes);
// Decodes a PNG of any colour type and depth whose every pixel is one of
// the EGA colours, each pixel read by ReadPixel: the stored sample values
// as they are, with no gamma or colour space conversion. A failure says
// why, naming the first pixel at fault and the colour the file holds there.
ErrorOr<IndexedImage> DecodePng(const std::vector<uint8_t>& bytes, int transparentColour = kNoTransparency);
// A picture's RGBA samples, row by row, at the depth the file holds them.
struct RgbaSamples {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> narrow;  // 8 bits a sample
  std::vector<uint16_t> wide;   // 16 bits a sample, for a file of 16-bit samples, in place of narrow
};

// Decodes a PNG of any colour type and depth into RGBA whatever its
// colours, the stored samples as they are, as DecodePng reads them; a
// palette index past the file's palette is refused as DecodePng refuses it.
// Sizes are limited as DecodePng limits them.
ErrorOr<RgbaSamples> DecodePngRgba(const std::vector<uint8_t>& bytes);
// DecodePng of the file at path; a failure's words start with the path.
ErrorOr<IndexedImage> ReadPng(const std::string& path);

}  // namespace platform
