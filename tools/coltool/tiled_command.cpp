#include <cstdio>
#include <optional>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/tile_sheet.h"
#include "formats/tiled_tileset.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kTiled = {
    "tiled",
    "coltool tiled FILE.COL OUT.tsx [--scale N] [--transparent]",
    "Writes the twelve tiles as a tileset for the Tiled map editor: the sheet\n"
    "OUT.png beside OUT.tsx, four tiles by three, and OUT.tsx naming it, so\n"
    "that the tiles can be placed on a map at once. Tiled's tile ID i is tile\n"
    "i + 1 (a map's gid is i + firstgid). Both files are replaced only once\n"
    "completely written; - as FILE.COL reads standard input.\n"
    "\n"
    "  --scale N        each pixel as an N x N block, N from 1 to 64 (default 1)\n"
    "  --transparent    white (15), the empty colour, is transparent on the map\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    2,
    {"scale"},
    {"transparent"},
};

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The whole of a regular file at path, or nothing when there is none.
std::optional<std::vector<uint8_t>> ReadIfPresent(const std::string& path) {
  platform::ReadableFile file;
  if (!file.Open(path).Ok()) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  if (!file.ReadAt(0, bytes.size(), bytes.data())) return std::nullopt;
  return bytes;
}

}  // namespace

int RunTiled(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kTiled, args, parsed)) return *exit;
  TiledTileset tileset;
  if (!ParseSheetScale(parsed.Option("scale", "1"), tileset.scale)) return UsageError(kTiled, kSheetScaleRule);
  const std::string& in = parsed.files[0];
  const std::string& out = parsed.files[1];
  if (out == kStandardStream) return UsageError(kTiled, "OUT.tsx must be a file: the sheet is written beside it");
  const std::string sheetPath = SheetPathFor(out);
  // Both outputs are checked before either is written, so a refused one
  // leaves no half of the pair behind.
  std::string ignored;
  std::string sheetTarget;
  if (!CheckOutputIsNotInput(in, out) || !CheckOutputIsNotInput(in, sheetPath) || !CheckOutput(out, ignored).Ok() ||
      !CheckOutput(sheetPath, sheetTarget).Ok()) {
    return kExitBadInput;
  }
  TileFile file;
  if (!ReadTileSet(in, file).Ok()) return kExitBadInput;
  tileset.transparent = parsed.Has("transparent");
  tileset.imageSource = FileName(sheetPath);
  tileset.name = FileName(out).substr(0, FileName(out).find_last_of('.'));
  const std::vector<uint8_t> png = MakeTilesetSheet(UnpackTiles(file.images), tileset);
  const std::optional<std::vector<uint8_t>> oldSheet = ReadIfPresent(sheetTarget);
  if (!WriteOutput(sheetPath, png).Ok()) return kExitBadInput;
  if (WriteText(out, MakeTilesetXml(tileset)).Ok()) return kExitOk;
  // A sheet is only of use with the tileset that declares its size, so it
  // goes back to what it was.
  if (oldSheet) {
    static_cast<void>(platform::WriteFileAtomically(sheetTarget, *oldSheet));
  } else {
    std::remove(sheetTarget.c_str());
  }
  return kExitBadInput;
}
