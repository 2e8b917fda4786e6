#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/error_or.h"
#include "machine/file_bytes.h"

// The tile file, byte by byte, all numbers little-endian: a 16-bit count
// (12); twelve 32-bit signed offsets, each counted from the end of its own
// entry; and the twelve records, each a 32-bit size of the image record
// (246), the 16-bit tile width and height (20, 20) and the image record of
// the tile. As written: 3098 bytes, record i at 50 + 254 (i - 1). The
// width and height fields are written for other readers; this one takes a
// tile's size from its image record.

constexpr uint16_t kTileFileCount = 12;
constexpr int16_t kTileSide = 20;
constexpr int32_t kTileImageBytes = 246;
// The colour of a tile's empty pixels: a cleared tile is all of it.
constexpr uint8_t kEmptyColour = 15;
constexpr size_t kTileFileHeaderBytes = 2 + 4 * kTileFileCount;
constexpr size_t kTileRecordHeaderBytes = 8;
constexpr size_t kTileFileBytes = kTileFileHeaderBytes + kTileFileCount * (kTileRecordHeaderBytes + kTileImageBytes);

// One tile's image record; a set holds tile i at index i - 1.
using TileImage = std::array<uint8_t, kTileImageBytes>;
using TileImages = std::array<TileImage, kTileFileCount>;

// What a file says of one tile's record.
struct TileRecordInfo {
  int32_t offset = 0;    // as stored in the table
  int64_t position = 0;  // where the record starts in the file
  int32_t size = 0;
  int16_t width = 0;
  int16_t height = 0;
};

struct TileFile {
  std::array<TileRecordInfo, kTileFileCount> records;
  TileImages images;
};

std::vector<uint8_t> EncodeTileFile(const TileImages& images);

// Checks the whole file before anything of it is used: the file, or its
// first defect. Records are found through their offsets, so they may stand
// in any order, and only the count, the table and the records are read:
// whatever else the file holds is never looked at. A defect's Why is the
// error box's text, at most 24 characters (the box is 8 pixels a character
// wide from x 400 to 440 + 8n, on a screen that ends at 639); its Detail is
// one line for tools, naming the tile, the field and the value found. A
// read that fails is the disk's kCannotRead.
platform::ErrorOr<TileFile> DecodeTileFile(const platform::ReadableFile& source);
platform::ErrorOr<TileFile> DecodeTileFile(const std::vector<uint8_t>& bytes);
