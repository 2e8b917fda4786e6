#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An image of colour indices 0..15, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Writes the image as a PNG in the EGA colours; false on any failure.
bool WritePng(const std::string& path, const IndexedImage& image);
// Reads a PNG whose every pixel is one of the EGA colours. On failure
// returns false and says why in error (for a foreign colour: its position
// and colour).
bool ReadPng(const std::string& path, IndexedImage& image, std::string& error);

}  // namespace platform
