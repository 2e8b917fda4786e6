#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/sheet_png.h"
#include "formats/tile_sheet.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kExport = {
    "export",
    "coltool export FILE.COL OUT.png [--scale N] [--layout slots|strip|grid] [--transparent]",
    "Writes the twelve tiles of a KALDER tile file as one PNG sheet: indexed,\n"
    "4 bits a pixel, its palette the 16 EGA colours in colour-number order.\n"
    "OUT.png is replaced only once it is completely written; - as FILE.COL\n"
    "reads standard input, - as OUT.png writes standard output.\n"
    "\n"
    "  --scale N        each pixel as an N x N block, N from 1 to 64 (default 1)\n"
    "  --layout NAME    how the tiles stand on the sheet (default slots):\n"
    "                     slots  two columns of six, tiles 1-6 down the first,\n"
    "                            as in the editor's slot panel: 40 x 120\n"
    "                     strip  one row, tile 1 at the left: 240 x 20\n"
    "                     grid   four columns, three rows, row by row: 80 x 60\n"
    "  --transparent    white (15), the empty colour of a tile, fully transparent\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    2,
    {"scale", "layout"},
    {"transparent"},
};

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kExport, args, parsed)) return *exit;
  int scale = 1;
  if (!ParseSheetScale(parsed.Option("scale", "1"), scale)) return UsageError(kExport, kSheetScaleRule);
  SheetLayout layout;
  if (!ParseSheetLayout(parsed.Option("layout", "slots"), layout)) {
    return UsageError(kExport, "--layout is slots, strip or grid");
  }
  const std::string& in = parsed.files[0];
  const std::string& out = parsed.files[1];
  if (!CheckOutputIsNotInput(in, out)) return kExitBadInput;
  TileFile file;
  if (!ReadTileSet(in, file).Ok()) return kExitBadInput;
  const std::vector<uint8_t> png = MakeSheetPng(UnpackTiles(file.images), layout, scale, parsed.Has("transparent"));
  return WriteOutput(out, png).Ok() ? kExitOk : kExitBadInput;
}
