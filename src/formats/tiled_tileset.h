#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/tile_pictures.h"

// A Tiled tileset (.tsx) on a tile sheet in the grid layout, which Tiled
// numbers as coltool does: tile 1 at the top left, row by row.
struct TiledTileset {
  std::string name;         // shown in Tiled's tileset list
  std::string imageSource;  // the sheet's path from the .tsx's folder
  int scale = 1;            // each pixel of a tile as a scale x scale block
  bool transparent = false; // white, the empty colour, shows what lies beneath
};

std::string MakeTilesetXml(const TiledTileset& tileset);
// The tileset's sheet as a PNG, in the grid layout at its scale.
std::vector<uint8_t> MakeTilesetSheet(const TilePictures& tiles, const TiledTileset& tileset);

// Where the sheet of a tileset goes: beside it, its name ending in .png
// for .tsx ("maps/road.tsx" gives "maps/road.png").
std::string SheetPathFor(const std::string& tilesetPath);
