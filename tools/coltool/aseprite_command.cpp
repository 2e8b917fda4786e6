#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/aseprite_file.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kAseprite = {
    "aseprite",
    "coltool aseprite FILE.COL OUT.aseprite [--transparent]",
    "Writes the set as an Aseprite file, which Aseprite and LibreSprite open:\n"
    "a 20 x 20 sprite in indexed colour, its palette the 16 EGA colours in\n"
    "colour-number order, one layer, one frame a tile in slot order, on a\n"
    "grid of one tile. coltool import takes such a file back, exactly.\n"
    "OUT.aseprite is replaced only once it is completely written; - as\n"
    "FILE.COL reads standard input, - as OUT.aseprite writes standard output.\n"
    "\n"
    "  --transparent    white (15), the empty colour, as the transparent index\n"
    "                   of an ordinary layer; without it the layer is the\n"
    "                   sprite's background, every pixel shown\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    2,
    {},
    {"transparent"},
};

}  // namespace

int RunAseprite(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kAseprite, args, parsed)) return *exit;
  const std::string& in = parsed.files[0];
  const std::string& out = parsed.files[1];
  if (!CheckOutputIsNotInput(in, out)) return kExitBadInput;
  TileFile file;
  if (!ReadTileSet(in, file).Ok()) return kExitBadInput;
  return WriteOutput(out, MakeAsepriteFile(UnpackTiles(file.images), parsed.Has("transparent"))).Ok() ? kExitOk
                                                                                                     : kExitBadInput;
}
