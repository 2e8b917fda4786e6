#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/c_header.h"
#include "formats/sheet_data.h"
#include "formats/sheet_png.h"
#include "formats/tile_sheet.h"
#include "sheet_options.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kExport = {
    "export",
    "coltool export FILE.COL OUT.png [--scale N] [--layout slots|strip|grid] [--transparent]\n"
    "       [--spacing N] [--margin N] [--extrude N] [--data OUT.json [--data-format array|hash]]",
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
    KALDER_PADDING_HELP
    "  --data OUT.json  the sheet's data beside it, as Aseprite's --data writes\n"
    "                   it: a frame for each tile in slot order, named as\n"
    "                   coltool split names its picture (road-01.png), and\n"
    "                   the sheet's meta; both files are written or neither\n"
    "  --data-format F  array (default) lists the frames, hash names them\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    2,
    {"scale", "layout", "spacing", "margin", "extrude", "data", "data-format"},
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
  SheetPadding padding;
  if (auto exit = ParsePadding(kExport, parsed, padding)) return *exit;
  SheetData data;
  if (!ParseSheetDataForm(parsed.Option("data-format", "array"), data.form)) {
    return UsageError(kExport, "--data-format is array or hash");
  }
  const std::string& in = parsed.files[0];
  const std::string& out = parsed.files[1];
  const std::string dataPath = parsed.Option("data", "");
  if (parsed.Has("data-format") && dataPath.empty()) return UsageError(kExport, "--data-format needs --data");
  if (!dataPath.empty() && (out == kStandardStream || dataPath == kStandardStream)) {
    return UsageError(kExport, "with --data, OUT.png and OUT.json must be files: the data names the sheet");
  }
  if (!CheckOutputIsNotInput(in, out) || (!dataPath.empty() && !CheckOutputIsNotInput(in, dataPath))) {
    return kExitBadInput;
  }
  TileFile file;
  if (!ReadTileSet(in, file).Ok()) return kExitBadInput;
  const std::vector<uint8_t> png =
      MakeSheetPng(UnpackTiles(file.images), layout, scale, parsed.Has("transparent"), padding);
  if (dataPath.empty()) return WriteOutput(out, png).Ok() ? kExitOk : kExitBadInput;
  data.setName = DefaultCName(in == kStandardStream ? "tiles" : in);
  data.image = FileName(out);
  data.layout = layout;
  data.scale = scale;
  data.padding = padding;
  const std::string json = MakeSheetData(data);
  return WriteAllOrNone({{out, png}, {dataPath, std::vector<uint8_t>(json.begin(), json.end())}}).Ok() ? kExitOk
                                                                                                         : kExitBadInput;
}
