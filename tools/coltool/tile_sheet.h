#pragma once

#include <string>

#include "platform/indexed_image.h"
#include "tile_set.h"

// How the twelve tiles stand on one picture, a sheet.
enum class SheetLayout {
  kSlots,  // two columns of six, numbered down the first column, as the slots: 40 x 120
  kStrip,  // one row, 1 to 12 from the left: 240 x 20
  kGrid,   // four columns of three rows, numbered row by row: 80 x 60
};

// "slots", "strip" or "grid"; false for any other name.
bool ParseSheetLayout(const std::string& name, SheetLayout& layout);
const char* SheetLayoutName(SheetLayout layout);

// The sheet at the given whole scale, each pixel a scale x scale block.
platform::IndexedImage MakeSheet(const TilePictures& tiles, SheetLayout layout, int scale);
// The reverse; the scale is found from the sheet's size. On failure says
// why in error (the size, or the first pixel that breaks its block).
bool SplitSheet(const platform::IndexedImage& sheet, SheetLayout layout, TilePictures& tiles, std::string& error);
