#include "formats/sheet_png.h"

#include "tilefile/tile_file_format.h"
#include "formats/indexed_png.h"

std::vector<uint8_t> MakeSheetPng(const TilePictures& tiles, SheetLayout layout, int scale, bool transparent,
                                  const SheetPadding& padding) {
  std::vector<uint8_t> png;
  // Cannot fail: a sheet made of tiles holds colour numbers only.
  const int clear = transparent ? kEmptyColour : kNoTransparency;
  static_cast<void>(EncodeIndexedPng(MakeSheet(tiles, layout, scale, padding), png, clear));
  return png;
}
