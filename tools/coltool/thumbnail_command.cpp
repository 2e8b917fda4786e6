#include <algorithm>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/sheet_png.h"
#include "formats/tile_sheet.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kThumbnail = {
    "thumbnail",
    "coltool thumbnail FILE.COL OUT.png SIZE",
    "Writes the twelve tiles as a picture of at most SIZE x SIZE pixels, for a\n"
    "file manager's preview of the tile file: four tiles by three, at the\n"
    "largest whole scale that fits (at least 1, so at least 80 x 60; at most\n"
    "64). The desktop's thumbnailer runs it as coltool thumbnail %i %o %s.\n"
    "- as FILE.COL reads standard input, - as OUT.png writes standard output.\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    3,
    3,
    {},
    {},
};

}  // namespace

int RunThumbnail(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kThumbnail, args, parsed)) return *exit;
  const std::string& in = parsed.files[0];
  const std::string& out = parsed.files[1];
  const std::string& sizeText = parsed.files[2];
  if (sizeText.empty() || sizeText.size() > 6 || sizeText.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(sizeText) < 1) {
    return UsageError(kThumbnail, "SIZE is a whole number of pixels from 1 to 999999");
  }
  const Grid grid = TileGrid(SheetLayout::kGrid);
  const int scale = std::clamp(std::stoi(sizeText) / (grid.columns * kTileSide), 1, 64);
  if (!CheckOutputIsNotInput(in, out)) return kExitBadInput;
  TileFile file;
  if (!ReadTileSet(in, file).Ok()) return kExitBadInput;
  return WriteOutput(out, MakeSheetPng(UnpackTiles(file.images), SheetLayout::kGrid, scale, false)).Ok()
             ? kExitOk
             : kExitBadInput;
}
