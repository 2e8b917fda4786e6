#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/tile_pictures.h"
#include "formats/tile_sheet.h"
#include "machine/file_bytes.h"

// A Tiled tileset on a tile sheet in the grid layout, which Tiled numbers
// as coltool does: tile 1 at the top left, row by row.
struct TiledTileset {
  std::string name;         // shown in Tiled's tileset list
  std::string imageSource;  // the sheet's path from the tileset's folder
  int scale = 1;            // each pixel of a tile as a scale x scale block
  bool transparent = false; // white, the empty colour, shows what lies beneath
  SheetPadding padding;     // the sheet's; the tileset tells Tiled where the tiles are cut
};

// Tiled's two forms of a tileset: .tsx (XML) and .tsj (JSON).
std::string MakeTilesetXml(const TiledTileset& tileset);
std::string MakeTilesetJson(const TiledTileset& tileset);
// Whether a tileset of that name is Tiled's JSON form: it ends in .tsj or
// .json, in any case.
bool IsJsonTilesetName(const std::string& path);
// Whether a name is a tileset's: .tsx, .tsj or .json, in any case.
bool IsTilesetName(const std::string& path);
// Whether a name can stand in a tileset: XML and JSON are UTF-8 text, and
// XML holds no control character, so a name that is not UTF-8 or holds one
// would make a file no reader takes.
bool TilesetCanHoldName(const std::string& name);
// The tileset's sheet as a PNG, in the grid layout at its scale.
std::vector<uint8_t> MakeTilesetSheet(const TilePictures& tiles, const TiledTileset& tileset);

// The tileset at tilesetPath and its sheet beside it, sheet first, as the
// files to write together: a tileset is of no use without the sheet it
// declares. Its name and its image come from the path, its form (XML or
// JSON) from the name's extension; the rest from tileset.
std::vector<platform::FileToWrite> MakeTilesetFiles(const TilePictures& tiles, const std::string& tilesetPath,
                                                    TiledTileset tileset);

// Where the sheet of a tileset goes: beside it, its name ending in .png
// for .tsx, .tsj or .json ("maps/road.tsx" gives "maps/road.png").
std::string SheetPathFor(const std::string& tilesetPath);
