#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/indexed_image.h"
#include "machine/rgb_image.h"

namespace platform {

// Larger pictures are refused unread, so a hostile file cannot exhaust
// memory: 32 Mi pixels, far beyond any screen or tile sheet.
constexpr uint64_t kMaxPngPixels = uint64_t{1} << 25;
// The most bytes read as one PNG file: room for the largest accepted
// picture even uncompressed.
constexpr size_t kMaxPngFileBytes = size_t{1} << 28;

// No colour number is transparent.
constexpr int kNoTransparency = -1;

// The image as the bytes of a 4-bit indexed PNG whose palette is the EGA
// colours in colour-number order; the colour transparentColour, if any, is
// fully transparent. False on any failure.
[[nodiscard]] bool EncodePng(const IndexedImage& image, std::vector<uint8_t>& bytes, int transparentColour = kNoTransparency);
// Writes the image as a PNG in the EGA colours, replacing path atomically;
// false on any failure.
[[nodiscard]] bool WritePng(const std::string& path, const IndexedImage& image);

// The picture's width and height from the PNG's header, without decoding it.
[[nodiscard]] bool DecodePngSize(const std::vector<uint8_t>& bytes, int& width, int& height, std::string& error);
// Decodes a PNG of any colour type and depth whose every pixel is one of
// the EGA colours. The stored sample values are compared as they are, with
// no gamma or colour space conversion; 16-bit samples match an 8-bit colour
// c only as c * 257. A fully transparent pixel reads as transparentColour,
// or is refused if that is kNoTransparency; a partly transparent one is
// refused. On failure returns false and says why in error, naming the
// first pixel at fault and the colour the file holds there.
[[nodiscard]] bool DecodePng(const std::vector<uint8_t>& bytes, IndexedImage& image, std::string& error,
               int transparentColour = kNoTransparency);
// Decodes a PNG of any colour type and depth into 8-bit samples, whatever
// its colours: a 16-bit sample is rounded to 8 bits, and a transparent or
// partly transparent pixel is laid over white, the empty colour. Sizes are
// limited as DecodePng limits them.
bool DecodePngRgb(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error);
// DecodePng of the file at path; error starts with the path.
[[nodiscard]] bool ReadPng(const std::string& path, IndexedImage& image, std::string& error);

}  // namespace platform
