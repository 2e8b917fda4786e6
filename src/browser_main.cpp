#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/shortcuts.h"
#include "editor/unsaved_work.h"
#include "hosts/browser_host.h"
#include "machine/ega_palette.h"
#include "machine/image_record.h"
#include "machine/machine.h"
#include "program/command_line.h"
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

// Drive C: is the browser's storage; the editor starts in C:\TILES. The
// copies of unsaved work are kept there too; the page starts the program
// with --recover to open the newest.
int main(int argc, char** argv) {
  constexpr const char* kCopies = "/recovery";
  if (!platform::OpenBrowserDrive("/c", "/TILES", kCopies)) return 1;
  KeepCopiesIn(kCopies);
  const bool recovering =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc)).action == CommandLine::Action::Recover;
  std::vector<platform::Shortcut> programKeys;
  for (const EditorShortcut& shortcut : EditorShortcuts()) programKeys.push_back(shortcut.key);
  auto host = platform::MakeBrowserHost(programKeys);
  int code = 0;
  {
    platform::Machine machine(*host, "/c");
    platform::UseMachine(&machine);
    code = recovering ? RunProgramRecovering() : RunProgram();
    platform::UseMachine(nullptr);
  }
  platform::ReportProgramEnd(code);
  return code;
}
