#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "hosts/browser_host.h"
#include "machine/ega_palette.h"
#include "machine/image_record.h"
#include "machine/machine.h"
#include "program/program.h"
#include "formats/tile_sheet.h"

// The set in the editor as a tile sheet in the slots' layout, for the page
// to offer as a PNG: two 32-bit words, width and height, then the pixels as
// RGBA, row by row. The page calls it between two of the program's reads;
// nullptr when the program is not running.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* kalder_tile_sheet() {
  static std::vector<uint8_t> sheet;
  if (platform::MachineInUse() == nullptr) return nullptr;
  const TileSetImage set = SlotsNow();
  TilePictures tiles;
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = platform::UnpackImageRecord(set.data() + i * kTileImageBytes);
  const platform::IndexedImage picture = MakeSheet(tiles, SheetLayout::kSlots, 1);
  sheet.assign(8 + picture.pixels.size() * 4, 0);
  const int32_t size[2] = {picture.width, picture.height};
  std::copy(reinterpret_cast<const uint8_t*>(size), reinterpret_cast<const uint8_t*>(size) + 8, sheet.begin());
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const platform::Rgb& rgb = platform::kEgaPalette[picture.pixels[i] & 0x0F];
    sheet[8 + i * 4] = rgb.r;
    sheet[8 + i * 4 + 1] = rgb.g;
    sheet[8 + i * 4 + 2] = rgb.b;
    sheet[8 + i * 4 + 3] = 255;
  }
  return sheet.data();
}

// Drive C: is the browser's storage; the editor starts in C:\TILES.
int main() {
  if (!platform::OpenBrowserDrive("/c", "/TILES")) return 1;
  auto host = platform::MakeBrowserHost();
  int code = 0;
  {
    platform::Machine machine(*host, "/c");
    platform::UseMachine(&machine);
    code = RunProgram();
    platform::UseMachine(nullptr);
  }
  platform::ReportProgramEnd(code);
  return code;
}
