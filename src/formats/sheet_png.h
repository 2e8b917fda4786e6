#pragma once

#include <cstdint>
#include <vector>

#include "formats/tile_pictures.h"
#include "formats/tile_sheet.h"

// The sheet as coltool and the page write it: a 4-bit indexed PNG of
// MakeSheet's picture; white, the empty colour, fully transparent when
// transparent is set.
std::vector<uint8_t> MakeSheetPng(const TilePictures& tiles, SheetLayout layout, int scale, bool transparent,
                                  const SheetPadding& padding = {});
