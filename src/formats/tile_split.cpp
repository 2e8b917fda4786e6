/*
 * Turns one tile into a file of its own, giving a numbered name and the bytes of an enlarged
 * indexed PNG; the two functions share no state.
 */
#include "formats/tile_split.h"

#include <cstdio>

#include "formats/indexed_png.h"

std::string TilePictureName(const std::string& setName, int index) {
  char number[16];
  std::snprintf(number, sizeof number, "-%02d", index + 1);
  return setName + number + ".png";
}

std::vector<uint8_t> MakeTilePng(const platform::IndexedImage& tile, int scale, bool transparent) {
  platform::IndexedImage picture;
  picture.width = tile.width * scale;
  picture.height = tile.height * scale;
  picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    // Integer division repeats each tile pixel scale times both ways: at scale 3, x from 3 to 5
    // reads column 1.
    for (int x = 0; x < picture.width; ++x) picture.pixels[picture.At(x, y)] = tile.pixels[tile.At(x / scale, y / scale)];
  }
  std::vector<uint8_t> png;
  // Cannot fail: a tile holds colour numbers only.
  static_cast<void>(EncodeIndexedPng(picture, png, transparent ? kEmptyColour : kNoTransparency));
  return png;
}
