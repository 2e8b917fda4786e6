#include "command_line.h"
#include "commands.h"
#include "formats/palette_file.h"
#include "tool_files.h"

namespace {

const CommandSpec kPalette = {
    "palette",
    "coltool palette gpl|pal|hex|act [OUT]",
    "Writes the 16 EGA colours, in colour-number order, as a palette file for\n"
    "a paint program, so that pictures drawn with it import exactly:\n"
    "\n"
    "  gpl    GIMP palette (GIMP, Krita, Inkscape, Aseprite), 4 columns\n"
    "  pal    JASC palette (Paint Shop Pro, Aseprite)\n"
    "  hex    one rrggbb a line (Lospec, Aseprite)\n"
    "  act    Adobe colour table (Photoshop)\n"
    "\n"
    "Without OUT, or with - as OUT, the palette goes to standard output.\n"
    "\n"
    "Exit status: 0 on success, 1 for a failed write, 2 for a usage error.\n",
    1,
    2,
    {},
    {},
};

}  // namespace

int RunPalette(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kPalette, args, parsed)) return *exit;
  PaletteFormat format;
  if (!ParsePaletteFormat(parsed.files[0], format)) return UsageError(kPalette, "the format is gpl, pal, hex or act");
  const std::string out = parsed.files.size() > 1 ? parsed.files[1] : kStandardStream;
  return WriteOutput(out, MakePaletteFile(format)).Ok() ? kExitOk : kExitBadInput;
}
