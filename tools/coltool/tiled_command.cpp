#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/tile_sheet.h"
#include "formats/tiled_tileset.h"
#include "sheet_options.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kTiled = {
    "tiled",
    "coltool tiled FILE.COL OUT.tsx|OUT.tsj [--scale N] [--transparent]\n"
    "       [--spacing N] [--margin N] [--extrude N]",
    "Writes the twelve tiles as a tileset for the Tiled map editor: the sheet\n"
    "OUT.png beside OUT.tsx, four tiles by three, and OUT.tsx naming it, so\n"
    "that the tiles can be placed on a map at once. A name ending in .tsj or\n"
    ".json writes Tiled's JSON form of the tileset instead of its XML.\n"
    "Tiled's tile ID i is tile i + 1 (a map's gid is i + firstgid). Both\n"
    "files are written or neither, each replaced only once completely\n"
    "written; - as FILE.COL reads standard input.\n"
    "\n"
    "  --scale N        each pixel as an N x N block, N from 1 to 64 (default 1)\n"
    "  --transparent    white (15), the empty colour, is transparent on the map\n"
    KALDER_PADDING_HELP
    "                   The tileset tells Tiled the margin and spacing the\n"
    "                   extruded edges grow, so it cuts every tile right.\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    2,
    {"scale", "spacing", "margin", "extrude"},
    {"transparent"},
};

// The name as a message can show it: a control character, and every byte
// past ASCII in a name that is not UTF-8, as a backslash and three octal
// digits, as ls -b shows them.
std::string Escaped(const std::string& name) {
  std::string printable;
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) printable += c;
  }
  const bool utf8 = TilesetCanHoldName(printable);
  std::string shown;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      shown += octal;
    } else {
      shown += c;
    }
  }
  return shown;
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
  if (auto exit = ParsePadding(kTiled, parsed, tileset.padding)) return *exit;
  if (!TilesetCanHoldName(FileName(out))) {
    return InputError(Escaped(out) + ": a tileset holds its name as UTF-8 text without control characters; "
                                     "give such a name");
  }
  const std::string sheetPath = SheetPathFor(out);
  if (!CheckOutputIsNotInput(in, out) || !CheckOutputIsNotInput(in, sheetPath)) return kExitBadInput;
  TileFile file;
  if (!ReadTileSet(in, file).Ok()) return kExitBadInput;
  tileset.transparent = parsed.Has("transparent");
  return WriteAllOrNone(MakeTilesetFiles(UnpackTiles(file.images), out, tileset)).Ok() ? kExitOk : kExitBadInput;
}
