#pragma once

#include <cstdint>
#include <string>

#include "formats/tile_sheet.h"
#include "machine/rgb_image.h"

// What taking a picture's colours as the nearest of the 16 changed.
struct NearestReport {
  uint64_t changed = 0;       // pixels not exactly the colour they became
  double largestDistance = 0;  // the farthest any pixel was from it, in RGB
};

// SplitSheet for a picture of any colours, as a scaled or soft-brushed
// sheet has: every pixel is taken as the nearest of the 16 colours, and each
// block of the scale as the colour most of its pixels take (the block's
// centre decides a tie), so the soft edges between blocks do not decide.
// Fails only on the picture's size, saying why in error.
bool SplitSheetNearest(const platform::RgbImage& picture, SheetLayout layout, TilePictures& tiles,
                       NearestReport& report, std::string& error);
