#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"

// coltool: KALDER tile files to and from PNG sheets, C headers, palettes
// and Tiled tilesets, through the editor's own tile file and image record
// code.

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
};

const Command kCommands[] = {
    {"info", RunInfo},   {"export", RunExport},   {"import", RunImport},
    {"c", RunC},         {"palette", RunPalette}, {"tiled", RunTiled},
};

const char kUsage[] =
    "usage: coltool COMMAND ARGUMENTS\n"
    "       coltool help COMMAND | --help | --version\n"
    "\n"
    "Works on the tile files (.COL) of the KALDER tile editor:\n"
    "  info FILE.COL                   check a tile file and describe it\n"
    "  export FILE.COL OUT.png         the twelve tiles as a PNG sheet\n"
    "  import IN.png FILE.COL          a tile file from a PNG sheet\n"
    "  c FILE.COL                      the tiles as a C header, on standard output\n"
    "  palette FORMAT [OUT]            the 16 colours as a gpl, pal, hex or act palette\n"
    "  tiled FILE.COL OUT.tsx          the tiles as a Tiled tileset and its sheet\n"
    "\n"
    "- as a file is standard input or output; -- ends the options.\n"
    "coltool help COMMAND tells more of each.\n"
    "Exit status: 0 on success, 1 for bad input, 2 for a usage error.\n";

const Command* FindCommand(const std::string& name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// What stands where the command should is an option when it starts with
// "-", and is named as one, as other command-line tools do.
int UnknownCommand(const std::string& name) {
  if (name.size() > 1 && name[0] == '-') {
    std::cerr << "coltool: "
              << (name[1] == '-' ? "unrecognized option '" + name + "'" : "invalid option -- '" + name.substr(1, 1) + "'")
              << "\nTry 'coltool --help' for more information.\n";
  } else {
    std::cerr << "coltool: unknown command " << name << "\n\n" << kUsage;
  }
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  if (args[0] == "--version") {
    std::cout << "coltool " << KALDER_VERSION << "\n";
    return std::cout.flush() ? kExitOk : kExitBadInput;
  }
  if (args[0] == "help" && args.size() == 2) {
    const Command* command = FindCommand(args[1]);
    return command != nullptr ? command->run({"--help"}) : UnknownCommand(args[1]);
  }
  if (args[0] == "help" && args.size() > 2) {
    std::cerr << "coltool help: one command at a time\n\n" << kUsage;
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return kExitOk;
  }
  if (const Command* command = FindCommand(args[0])) {
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  return UnknownCommand(args[0]);
}
