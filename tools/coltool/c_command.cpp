#include "formats/c_header.h"
#include "command_line.h"
#include "commands.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kC = {
    "c",
    "coltool c FILE.COL [--name NAME]",
    "Prints a C header with the twelve tiles of a KALDER tile file and the\n"
    "16 colours: NAME_palette[16][3], red, green and blue of each colour\n"
    "number, and NAME_tiles[12][200], each tile row by row, two pixels a\n"
    "byte with the left pixel in the high four bits; and the macros\n"
    "NAME_TILE_COUNT, NAME_TILE_WIDTH and NAME_TILE_HEIGHT in capitals.\n"
    "\n"
    "  --name NAME      a C identifier (default: the file's name in lower case,\n"
    "                   without its extension, e.g. road for ROAD.COL)\n"
    "\n"
    "NAME_EMPTY_COLOUR is 15, white, the colour of an empty pixel. - as\n"
    "FILE.COL reads standard input.\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    1,
    1,
    {"name"},
    {},
};

}  // namespace

int RunC(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kC, args, parsed)) return *exit;
  const std::string& path = parsed.files[0];
  std::string name = parsed.Option("name", DefaultCName(path == kStandardStream ? "tiles" : path));
  if (!IsCName(name)) return UsageError(kC, "--name must be a C identifier: letters, digits and _, not starting with a digit");
  TileFile file;
  if (!ReadTileSet(path, file).Ok()) return kExitBadInput;
  return PrintOut(MakeCHeader(UnpackTiles(file.images), name));
}
