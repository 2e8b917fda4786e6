#include "formats/sheet_png.h"

#include "editor/editor_state.h"
#include "formats/indexed_png.h"

std::vector<uint8_t> MakeSheetPng(const TilePictures& tiles, SheetLayout layout, int scale, bool transparent) {
  std::vector<uint8_t> png;
  // A sheet made of tiles always holds colour numbers only.
  EncodeIndexedPng(MakeSheet(tiles, layout, scale), png, transparent ? kEmptyColour : kNoTransparency);
  return png;
}
