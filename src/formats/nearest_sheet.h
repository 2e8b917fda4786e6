#pragma once

#include <cstdint>
#include <string>

#include "formats/tile_sheet.h"

// What taking a picture's colours as the nearest of the 16 changed.
struct NearestReport {
  uint64_t changed = 0;        // pixels not exactly the colour they became, at the picture's depth
  double largestDistance = 0;  // the farthest any pixel was from it, in RGB of 8 bits
  uint64_t weakBlocks = 0;     // blocks whose colour half their pixels or fewer take
};

// SplitSheet for a picture of any colours, as a scaled, blurred or
// soft-brushed sheet has. The picture is RGBA, row by row, a partly
// transparent pixel laid over white. Every pixel is taken as the nearest of
// the 16 colours, and each block of the scale as the colour its inner
// pixels take (its centre at an odd scale, the 2 x 2 square at its centre
// at an even one; a tie there goes to the colour most of the block takes):
// a blur or a resampling filter blends the pixels at a block's edge with
// its neighbours', and at scale 3 those eight outvote the centre. Fails
// only on the picture's size.
struct NearestSheet {
  TilePictures tiles;
  NearestReport report;
};
platform::ErrorOr<NearestSheet> SplitSheetNearest(const uint8_t* rgba, int width, int height, SheetLayout layout);
// The same for samples of 16 bits, as a PNG may hold them.
platform::ErrorOr<NearestSheet> SplitSheetNearest(const uint16_t* rgba, int width, int height, SheetLayout layout);
