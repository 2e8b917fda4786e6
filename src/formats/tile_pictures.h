#pragma once

#include <array>

#include "tilefile/tile_file_format.h"
#include "machine/indexed_image.h"

// The twelve tiles as pictures of 20 x 20 colour numbers; tile i at i - 1.
using TilePictures = std::array<platform::IndexedImage, kTileFileCount>;

TilePictures UnpackTiles(const TileImages& images);
TileImages PackTiles(const TilePictures& pictures);
// All white, as every slot starts.
bool IsEmptyTile(const platform::IndexedImage& picture);
