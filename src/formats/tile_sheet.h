#pragma once

#include <string>

#include "machine/error_or.h"
#include "machine/indexed_image.h"
#include "formats/tile_pictures.h"

// How the twelve tiles stand on one picture, a sheet.
enum class SheetLayout {
  kSlots,  // two columns of six, numbered down the first column, as the slots: 40 x 120
  kStrip,  // one row, 1 to 12 from the left: 240 x 20
  kGrid,   // four columns of three rows, numbered row by row: 80 x 60
};

// The columns and rows of tiles a layout puts on its sheet.
struct Grid {
  int columns;
  int rows;
};
Grid TileGrid(SheetLayout layout);

// Room around and between the tiles of a sheet, in sheet pixels: margin
// at the sheet's edges, spacing between neighbouring tiles, and extrude:
// each tile's edge pixels repeated that many times around it, inside a
// margin and spacing grown by it, so that a GPU sampling just past a
// tile's edge finds the tile's own colours rather than its neighbour's.
struct SheetPadding {
  int spacing = 0;
  int margin = 0;
  int extrude = 0;
};

// A rectangle of a sheet: its top-left pixel and its size.
struct SheetRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Where tile index 0..11 stands on the sheet, its extruded edge left out.
SheetRect TileFrame(SheetLayout layout, int scale, const SheetPadding& padding, int index);
// The whole sheet: 2 (margin + extrude) + C T + (C - 1)(spacing + 2 extrude)
// wide for C columns of tiles T pixels wide, and the same for the rows.
SheetRect SheetArea(SheetLayout layout, int scale, const SheetPadding& padding);

// A whole scale from 1 to 64 in decimal; false for anything else.
[[nodiscard]] bool ParseSheetScale(const std::string& text, int& scale);
extern const char kSheetScaleRule[];  // what ParseSheetScale accepts, as an error tells it

// A spacing, margin or extrusion from 0 to 255 sheet pixels in decimal;
// false for anything else.
[[nodiscard]] bool ParseSheetPadding(const std::string& text, int& pixels);
extern const char kSheetPaddingRule[];  // what ParseSheetPadding accepts, after the option's name

// "slots", "strip" or "grid"; false for any other name.
[[nodiscard]] bool ParseSheetLayout(const std::string& name, SheetLayout& layout);
const char* SheetLayoutName(SheetLayout layout);

// The sheet at the given whole scale, each pixel a scale x scale block;
// what is neither tile nor extruded edge is the empty colour.
platform::IndexedImage MakeSheet(const TilePictures& tiles, SheetLayout layout, int scale,
                                 const SheetPadding& padding = {});
// The whole scale at which a picture of width x height holds the layout,
// or which sizes would do.
platform::ErrorOr<int> FindSheetScale(int width, int height, SheetLayout layout);
// Where a picture's tiles stand: its layout and whole scale.
struct SheetPlace {
  SheetLayout layout;
  int scale;
};
// The layout and scale of a picture of that size, from its size alone, or
// the nearest sizes that would work.
platform::ErrorOr<SheetPlace> FindSheetLayout(int width, int height);
// The reverse of MakeSheet; the scale is found from the sheet's size. A
// failure says why: the size, or the first pixel that breaks its block.
platform::ErrorOr<TilePictures> SplitSheet(const platform::IndexedImage& sheet, SheetLayout layout);
