#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tilefile/tile_file_format.h"
#include "machine/image_record.h"

// The picture of tile i (1..12) in SampleTiles: every tile different, and
// tile 6 all white, the empty colour.
inline uint8_t SamplePixel(int tile, int x, int y) {
  return static_cast<uint8_t>(tile == 6 ? 15 : (x * tile + y * 3 + tile) % 16);
}

inline TileImages SampleTiles() {
  TileImages images;
  for (int tile = 1; tile <= kTileFileCount; ++tile) {
    platform::IndexedImage image;
    image.width = kTileSide;
    image.height = kTileSide;
    for (int y = 0; y < kTileSide; ++y) {
      for (int x = 0; x < kTileSide; ++x) image.pixels.push_back(SamplePixel(tile, x, y));
    }
    platform::PackImageRecord(image, images[static_cast<size_t>(tile - 1)].data());
  }
  return images;
}

// Stores value little-endian in bytes at offset, as tile files hold numbers.
inline void Poke(std::vector<uint8_t>& bytes, size_t offset, int64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}
