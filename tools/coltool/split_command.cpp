#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/c_header.h"
#include "formats/tile_sheet.h"
#include "formats/tile_split.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kSplit = {
    "split",
    "coltool split FILE.COL DIR [--scale N] [--transparent]",
    "Writes each of the twelve tiles as a picture of its own, DIR/NAME-01.png\n"
    "to DIR/NAME-12.png in slot order, for the image collections of Godot and\n"
    "Tiled and the brushes of other editors: indexed PNGs of the 16 EGA\n"
    "colours, as the sheets are. NAME is the tile file's name in lower case,\n"
    "without its extension (road for ROAD.COL; tiles for standard input).\n"
    "DIR is made when it does not exist. All twelve are written or none: a\n"
    "failure leaves DIR as it was. - as FILE.COL reads standard input.\n"
    "\n"
    "  --scale N        each pixel as an N x N block, N from 1 to 64 (default 1)\n"
    "  --transparent    white (15), the empty colour of a tile, fully transparent\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    2,
    {"scale"},
    {"transparent"},
};

}  // namespace

int RunSplit(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kSplit, args, parsed)) return *exit;
  int scale = 1;
  if (!ParseSheetScale(parsed.Option("scale", "1"), scale)) return UsageError(kSplit, kSheetScaleRule);
  const std::string& in = parsed.files[0];
  const std::string& dir = parsed.files[1];
  if (dir == kStandardStream) return UsageError(kSplit, "DIR must be a folder: twelve files are written into it");
  TileFile file;
  if (!ReadTileSet(in, file).Ok()) return kExitBadInput;
  const std::string name = DefaultCName(in == kStandardStream ? "tiles" : in);
  const TilePictures tiles = UnpackTiles(file.images);
  std::vector<platform::FileToWrite> pictures;
  for (int index = 0; index < kTileFileCount; ++index) {
    pictures.push_back({dir + "/" + TilePictureName(name, index),
                        MakeTilePng(tiles[static_cast<size_t>(index)], scale, parsed.Has("transparent"))});
  }
  const bool made = mkdir(dir.c_str(), 0777) == 0;
  if (!made && errno != EEXIST) return InputError(dir + ": cannot make the folder: " + std::strerror(errno));
  if (WriteAllOrNone(pictures).Ok()) return kExitOk;
  if (made) rmdir(dir.c_str());
  return kExitBadInput;
}
