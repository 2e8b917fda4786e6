#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "tilefile/tile_file_format.h"
#include "png/png_io.h"
#include "formats/aseprite_file.h"
#include "formats/sheet_import.h"
#include "inflate/zlib_inflate.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kImport = {
    "import",
    "coltool import IN.png|IN.aseprite FILE.COL [--layout slots|strip|grid] [--nearest]",
    "Makes a KALDER tile file from a PNG sheet of twelve tiles, the reverse of\n"
    "coltool export. Every pixel must be one of the 16 EGA colours exactly, as\n"
    "the file stores it (no gamma or colour profile is applied), or fully\n"
    "transparent, which reads as white (15), the empty colour; partly\n"
    "transparent pixels are refused. The layout and the whole scale are found\n"
    "from the picture's size; at a scale N each N x N block must be of one\n"
    "colour. On any fault nothing is written; FILE.COL is replaced only once it\n"
    "is completely written. - as IN.png reads standard input, - as FILE.COL\n"
    "writes standard output.\n"
    "\n"
    "An Aseprite file (known by its header, whatever its name) is taken as\n"
    "coltool aseprite writes it: twelve 20 x 20 frames of one layer, one a\n"
    "tile in slot order, in indexed colour or RGBA, every pixel one of the 16\n"
    "colours or fully transparent (white); --layout and --nearest are for\n"
    "sheets only.\n"
    "\n"
    "  --nearest        for a sheet that was scaled, blurred or drawn with soft\n"
    "                   brushes: every pixel is taken as the nearest of the 16\n"
    "                   colours (a transparent one laid over white first), each\n"
    "                   block as the colour its inner pixels take (its centre at\n"
    "                   an odd scale, the 2 x 2 square at its centre at an even\n"
    "                   one); says on standard error how many pixels changed,\n"
    "                   the largest distance and how many blocks were decided by\n"
    "                   a weak majority (half their pixels or fewer)\n"
    "  --layout NAME    read the sheet in this layout only:\n"
    "                     slots  two columns of six, tiles 1-6 down the first,\n"
    "                            as in the editor's slot panel: 40 x 120\n"
    "                     strip  one row, tile 1 at the left: 240 x 20\n"
    "                     grid   four columns, three rows, row by row: 80 x 60\n"
    "\n"
    "Exit status: 0 on success, 1 for a PNG that does not fit or a failed\n"
    "write, 2 for a usage error.\n",
    2,
    2,
    {"layout"},
    {"nearest"},
};

// A PNG sheet's tiles: the size judged first, from the header alone; then
// every pixel exactly, or each as the nearest colour.
platform::ErrorOr<ImportedSheet> ImportPng(const std::vector<uint8_t>& bytes, const SheetImport& import) {
  const platform::PictureSize size = TRY(platform::DecodePngSize(bytes));
  const SheetLayout layout = TRY(PlaceSheet(size.width, size.height, import));
  if (import.nearest) {
    const platform::RgbaSamples picture = TRY(platform::DecodePngRgba(bytes));
    return picture.wide.empty() ? ImportRgbaSheet(picture.narrow.data(), picture.width, picture.height, import)
                                : ImportRgbaSheet(picture.wide.data(), picture.width, picture.height, import);
  }
  const platform::IndexedImage sheet = TRY(platform::DecodePng(bytes, kEmptyColour));
  return ImportedSheet{TRY(SplitSheet(sheet, layout)), ""};
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kImport, args, parsed)) return *exit;
  SheetImport import;
  import.nearest = parsed.Has("nearest");
  if (parsed.Has("layout")) {
    SheetLayout given;
    if (!ParseSheetLayout(parsed.Option("layout", ""), given)) {
      return UsageError(kImport, "--layout is slots, strip or grid");
    }
    import.layout = given;
  }
  const std::string& in = parsed.files[0];
  const std::string& out = parsed.files[1];
  if (!CheckOutputIsNotInput(in, out)) return kExitBadInput;
  std::vector<uint8_t> bytes;
  if (!ReadInput(in, platform::kMaxPngFileBytes, bytes).Ok()) return kExitBadInput;
  const std::string where = ShownName(in) + ": ";
  if (LooksLikeAsepriteFile(bytes)) {
    if (parsed.Has("layout") || import.nearest) return UsageError(kImport, "--layout and --nearest are for PNG sheets");
    platform::ErrorOr<TilePictures> read = ReadAsepriteFile(bytes, ZlibInflateExactly);
    if (!read.Ok()) return InputError(where + read.Failure().Why());
    return WriteOutput(out, EncodeTileFile(PackTiles(read.Value()))).Ok() ? kExitOk : kExitBadInput;
  }
  const platform::ErrorOr<ImportedSheet> sheet = ImportPng(bytes, import);
  if (!sheet.Ok()) return InputError(where + sheet.Failure().Why());
  if (!sheet.Value().note.empty()) Note(where + sheet.Value().note);
  return WriteOutput(out, EncodeTileFile(PackTiles(sheet.Value().tiles))).Ok() ? kExitOk : kExitBadInput;
}
