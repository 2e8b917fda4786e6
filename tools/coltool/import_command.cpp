#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "platform/png_io.h"
#include "tile_set.h"
#include "tile_sheet.h"

namespace {

const CommandSpec kImport = {
    "import",
    "coltool import IN.png FILE.COL [--layout slots|strip|grid]",
    "Makes a KALDER tile file from a PNG sheet of twelve tiles, the reverse of\n"
    "coltool export. Every pixel must be one of the 16 EGA colours exactly,\n"
    "without transparency. The sheet may be at any whole scale, found from its\n"
    "size; then each N x N block must be of one colour. On any fault nothing\n"
    "is written; FILE.COL is replaced only once it is completely written.\n"
    "\n"
    "  --layout NAME    how the tiles stand on the sheet (default slots):\n"
    "                     slots  two columns of six, tiles 1-6 down the first,\n"
    "                            as in the editor's slot panel: 40 x 120\n"
    "                     strip  one row, tile 1 at the left: 240 x 20\n"
    "                     grid   four columns, three rows, row by row: 80 x 60\n"
    "\n"
    "Exit status: 0 on success, 1 for a PNG that does not fit or a failed\n"
    "write, 2 for a usage error.\n",
    2,
    {"layout"},
};

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kImport, args, parsed)) return *exit;
  SheetLayout layout;
  if (!ParseSheetLayout(parsed.Option("layout", "slots"), layout)) {
    return UsageError(kImport, "--layout is slots, strip or grid");
  }
  const std::string& in = parsed.files[0];
  platform::IndexedImage sheet;
  std::string error;
  if (!platform::ReadPng(in, sheet, error)) return InputError(error);
  TilePictures tiles;
  if (!SplitSheet(sheet, layout, tiles, error)) return InputError(in + ": " + error);
  return WriteOutput(parsed.files[1], EncodeTileFile(PackTiles(tiles))) ? kExitOk : kExitBadInput;
}
