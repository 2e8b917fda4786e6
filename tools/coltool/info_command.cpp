#include <cstdio>
#include <sstream>

#include "command_line.h"
#include "commands.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kInfo = {
    "info",
    "coltool info FILE.COL",
    "Checks a KALDER tile file as the editor does before loading it and prints\n"
    "the count of tiles, each record's offset, position, size and dimensions,\n"
    "and which tiles are empty (all white).\n"
    "\n"
    "- as FILE.COL reads standard input.\n"
    "\n"
    "Exit status: 0 for a sound file; 1, with a message naming the first\n"
    "defect, for a file the editor would refuse or a failed write; 2 for a\n"
    "usage error.\n",
    1,
    1,
    {},
    {},
};

}  // namespace

int RunInfo(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kInfo, args, parsed)) return *exit;
  const std::string& path = parsed.files[0];
  TileFile file;
  if (!ReadTileSet(path, file).Ok()) return kExitBadInput;
  TilePictures tiles = UnpackTiles(file.images);
  std::ostringstream out;
  out << ShownName(path) << ": KALDER tile file, " << kTileFileCount << " tiles\n";
  out << "tile  offset  record at  size  width x height\n";
  std::string empty;
  for (size_t i = 0; i < kTileFileCount; ++i) {
    const TileRecordInfo& r = file.records[i];
    char line[80];
    std::snprintf(line, sizeof line, "%4d  %6ld  %9ld  %4d  %d x %d\n", static_cast<int>(i + 1),
                  static_cast<long>(r.offset), static_cast<long>(r.position), static_cast<int>(r.size), r.width,
                  r.height);
    out << line;
    if (IsEmptyTile(tiles[i])) empty += (empty.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  out << "empty tiles: " << (empty.empty() ? "none" : empty) << "\n";
  return PrintOut(out.str());
}
