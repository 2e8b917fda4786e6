#include "command_table.h"

#include <algorithm>

#include "commands.h"

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"info", "FILE.COL", "check a tile file and describe it", RunInfo},
      {"export", "FILE.COL OUT.png", "the twelve tiles as a PNG sheet", RunExport},
      {"import", "IN.png FILE.COL", "a tile file from a PNG sheet or an Aseprite file", RunImport},
      {"c", "FILE.COL", "the tiles as a C header, on standard output", RunC},
      {"palette", "FORMAT [OUT]", "the 16 colours as a gpl, pal, hex or act palette", RunPalette},
      {"tiled", "FILE.COL OUT.tsx", "the tiles as a Tiled tileset (.tsx or .tsj) and its sheet", RunTiled},
      {"aseprite", "FILE.COL OUT.aseprite", "the tiles as an Aseprite file, a frame a tile", RunAseprite},
      {"split", "FILE.COL DIR", "each tile as a PNG picture of its own", RunSplit},
      {"thumbnail", "FILE.COL OUT.png SIZE", "a preview of at most SIZE x SIZE, for file managers", RunThumbnail},
      {"link", "FILE.COL URL", "a link to the Kalder page that holds the set", RunLink},
      {"unlink", "LINK FILE.COL", "the tile file a link holds", RunUnlink},
  };
  return commands;
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

std::string Usage() {
  // The summaries start in one column, right of the longest synopsis.
  constexpr size_t kSynopsisWidth = 32;
  std::string usage =
      "usage: coltool COMMAND ARGUMENTS\n"
      "       coltool help COMMAND | --help | --version\n"
      "\n"
      "Works on the tile files (.COL) of the KALDER tile editor:\n";
  for (const Command& command : Commands()) {
    std::string synopsis = std::string(command.name) + " " + command.arguments;
    synopsis.resize(std::max(synopsis.size() + 1, kSynopsisWidth), ' ');
    usage += "  " + synopsis + command.summary + "\n";
  }
  usage +=
      "\n"
      "- as a file is standard input or output; -- ends the options.\n"
      "coltool help COMMAND tells more of each.\n"
      "Exit status: 0 on success, 1 for bad input, 2 for a usage error.\n";
  return usage;
}
