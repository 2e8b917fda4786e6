#pragma once

#include <cstdint>
#include <vector>

#include "machine/indexed_image.h"

// No colour number is transparent.
constexpr int kNoTransparency = -1;

// The image as the bytes of a 4-bit indexed PNG, marked as sRGB, whose
// palette is the 16 EGA colours in colour-number order; the colour
// transparentColour, if any, is fully transparent. False, writing nothing,
// for an image without pixels, a pixel that is no colour number or a
// transparentColour that is none.
[[nodiscard]] bool EncodeIndexedPng(const platform::IndexedImage& image, std::vector<uint8_t>& bytes,
                      int transparentColour = kNoTransparency);
