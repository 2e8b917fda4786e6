#pragma once

#include <string>

#include "tilefile/tile_file_format.h"
#include "formats/tile_pictures.h"
#include "machine/file_status.h"

// Reads and checks the tile file at path as the editor's loader does. On
// failure prints why, naming the first defect, and returns the failure.
platform::FileStatus ReadTileSet(const std::string& path, TileFile& file);
