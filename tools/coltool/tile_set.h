#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/tile_file_format.h"
#include "platform/indexed_image.h"

// The twelve tiles as pictures of 20 x 20 colour numbers; tile i at i - 1.
using TilePictures = std::array<platform::IndexedImage, kTileFileCount>;

// Reads and checks the tile file at path as the editor's loader does. On
// failure prints why, naming the first defect, and returns false.
bool ReadTileSet(const std::string& path, TileFile& file);
TilePictures UnpackTiles(const TileImages& images);
TileImages PackTiles(const TilePictures& pictures);
// All white, as every slot starts.
bool IsEmptyTile(const platform::IndexedImage& picture);
