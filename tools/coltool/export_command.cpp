#include <vector>

#include "command_line.h"
#include "commands.h"
#include "platform/png_io.h"
#include "tile_set.h"
#include "tile_sheet.h"

namespace {

constexpr int kMaxScale = 64;

const CommandSpec kExport = {
    "export",
    "coltool export FILE.COL OUT.png [--scale N] [--layout slots|strip|grid]",
    "Writes the twelve tiles of a KALDER tile file as one PNG sheet in the 16\n"
    "EGA colours. OUT.png is replaced only once it is completely written.\n"
    "\n"
    "  --scale N        each pixel as an N x N block, N from 1 to 64 (default 1)\n"
    "  --layout NAME    how the tiles stand on the sheet (default slots):\n"
    "                     slots  two columns of six, tiles 1-6 down the first,\n"
    "                            as in the editor's slot panel: 40 x 120\n"
    "                     strip  one row, tile 1 at the left: 240 x 20\n"
    "                     grid   four columns, three rows, row by row: 80 x 60\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    {"scale", "layout"},
};

bool ParseScale(const std::string& text, int& scale) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  scale = std::stoi(text);
  return scale >= 1 && scale <= kMaxScale;
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kExport, args, parsed)) return *exit;
  int scale = 1;
  if (!ParseScale(parsed.Option("scale", "1"), scale)) {
    return UsageError(kExport, "--scale takes a whole number from 1 to " + std::to_string(kMaxScale));
  }
  SheetLayout layout;
  if (!ParseSheetLayout(parsed.Option("layout", "slots"), layout)) {
    return UsageError(kExport, "--layout is slots, strip or grid");
  }
  TileFile file;
  if (!ReadTileSet(parsed.files[0], file)) return kExitBadInput;
  std::vector<uint8_t> png;
  if (!platform::EncodePng(MakeSheet(UnpackTiles(file.images), layout, scale), png)) {
    return InputError(parsed.files[1] + ": cannot make the PNG");
  }
  return WriteOutput(parsed.files[1], png) ? kExitOk : kExitBadInput;
}
