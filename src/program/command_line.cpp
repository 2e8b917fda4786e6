#include "program/command_line.h"

const char kUsage[] =
    "usage: kalder [FILE.COL]\n"
    "       kalder --help | --version\n"
    "\n"
    "Paints a set of twelve 20 x 20 tiles in the 16 PC colours, in a window.\n"
    "FILE.COL, a tile file, is loaded at start as the Load tool loads it.\n"
    "\n"
    "  --help       show this text and exit\n"
    "  --version    show the version and exit\n";

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool options = true;
  size_t files = 0;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      return CommandLine{CommandLine::Action::Help, ""};
    } else if (options && arg == "--version") {
      return CommandLine{CommandLine::Action::Version, ""};
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return CommandLine{CommandLine::Action::Usage, ""};
    } else {
      line.tileFile = arg;
      ++files;
    }
  }
  if (files > 1 || (files == 1 && line.tileFile.empty())) return CommandLine{CommandLine::Action::Usage, ""};
  return line;
}
