#pragma once

#include <string>

#include "editor/tile_file_format.h"
#include "formats/tile_pictures.h"

// Reads and checks the tile file at path as the editor's loader does. On
// failure prints why, naming the first defect, and returns false.
[[nodiscard]] bool ReadTileSet(const std::string& path, TileFile& file);
