#pragma once

#include <string>

#include "platform/indexed_image.h"

namespace platform {

// Writes the image as a PNG in the EGA colours; false on any failure.
bool WritePng(const std::string& path, const IndexedImage& image);
// Reads a PNG whose every pixel is one of the EGA colours. On failure
// returns false and says why in error (for a foreign colour: its position
// and colour).
bool ReadPng(const std::string& path, IndexedImage& image, std::string& error);

}  // namespace platform
