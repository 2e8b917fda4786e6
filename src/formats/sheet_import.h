#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/nearest_sheet.h"
#include "formats/tile_pictures.h"
#include "formats/tile_sheet.h"

// A picture of a tile sheet taken back as twelve tiles, as coltool import
// and the page take it. The size is judged before any colour, so a sheet
// of the wrong size is named as such and not by its first odd pixel; then
// every pixel must be one of the 16 colours exactly, or fully transparent
// (white), unless the nearest colours are asked for.
struct SheetImport {
  std::optional<SheetLayout> layout;  // read in this layout only; else the one the size tells
  bool nearest = false;               // every pixel as the nearest of the 16 colours
};

// The layout a picture of width x height is read in, or why not: a
// picture too large to read, or a size that fits no layout.
platform::ErrorOr<SheetLayout> PlaceSheet(int width, int height, const SheetImport& import);

// The tiles a sheet gave, and what the nearest colours changed (empty when
// they were not asked for).
struct ImportedSheet {
  TilePictures tiles;
  std::string note;
};

// The import of a picture of 8-bit RGBA, row by row, as a browser decodes
// it, or why it is refused.
platform::ErrorOr<ImportedSheet> ImportRgbaSheet(const uint8_t* rgba, int width, int height, const SheetImport& import);
// The same for samples of 16 bits, as a PNG may hold them: a sample one
// step from a colour is a change, though it rounds to the colour in 8 bits.
platform::ErrorOr<ImportedSheet> ImportRgbaSheet(const uint16_t* rgba, int width, int height, const SheetImport& import);
