#pragma once

#include <string>

#include "formats/tile_pictures.h"

// A C identifier (letters, digits, underscores, not starting with a digit).
bool IsCName(const std::string& name);
// The name a header for the tile file at path gets by default: the file's
// name without its extension, in lower case, other characters made
// underscores ("ROAD.COL" gives "road").
std::string DefaultCName(const std::string& path);

// A C header with the palette as RGB triples and the tiles as packed 4-bit
// pixels, two a byte, row by row; arrays and macros are named after name.
std::string MakeCHeader(const TilePictures& tiles, const std::string& name);
