#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"

// coltool: KALDER tile files to and from PNG sheets and C headers, through
// the editor's own tile file and image record code.

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
};

const Command kCommands[] = {
    {"info", RunInfo},
    {"export", RunExport},
    {"import", RunImport},
    {"c", RunC},
};

const char kUsage[] =
    "usage: coltool COMMAND ARGUMENTS\n"
    "\n"
    "Works on the tile files (.COL) of the KALDER tile editor:\n"
    "  info FILE.COL                   check a tile file and describe it\n"
    "  export FILE.COL OUT.png         the twelve tiles as a PNG sheet\n"
    "  import IN.png FILE.COL          a tile file from a PNG sheet\n"
    "  c FILE.COL                      the tiles as a C header, on standard output\n"
    "\n"
    "coltool COMMAND --help tells more of each.\n"
    "Exit status: 0 on success, 1 for bad input, 2 for a usage error.\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return kExitOk;
  }
  for (const Command& command : kCommands) {
    if (args[0] == command.name) return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  std::cerr << "coltool: unknown command " << args[0] << "\n\n" << kUsage;
  return kExitUsage;
}
