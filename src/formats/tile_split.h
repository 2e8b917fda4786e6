#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/tile_pictures.h"

// Tile index 0..11 as a picture of its own, named after the set:
// "road-01.png" to "road-12.png" in slot order.
std::string TilePictureName(const std::string& setName, int index);
// One tile as an indexed PNG of the 16 colours, as the sheets are, each
// pixel a scale x scale block; white, the empty colour, fully transparent
// when transparent is set.
std::vector<uint8_t> MakeTilePng(const platform::IndexedImage& tile, int scale, bool transparent);
