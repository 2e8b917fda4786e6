#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/indexed_image.h"

namespace platform {

// Larger pictures are refused unread, so a hostile file cannot exhaust
// memory: 32 Mi pixels, far beyond any screen or tile sheet.
constexpr uint64_t kMaxPngPixels = uint64_t{1} << 25;

// The image as the bytes of a PNG in the EGA colours; false on any failure.
bool EncodePng(const IndexedImage& image, std::vector<uint8_t>& bytes);
// Writes the image as a PNG in the EGA colours, replacing path atomically;
// false on any failure.
bool WritePng(const std::string& path, const IndexedImage& image);
// Reads a PNG whose every pixel is one of the EGA colours. On failure
// returns false and says why in error (for a foreign colour: its position
// and colour).
bool ReadPng(const std::string& path, IndexedImage& image, std::string& error);

}  // namespace platform
