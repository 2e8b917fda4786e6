#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_table.h"

// coltool: KALDER tile files to and from PNG sheets, C headers, palettes
// and Tiled tilesets, through the editor's own tile file and image record
// code.

namespace {

// What stands where the command should is an option when it starts with
// "-", and is named as one, as other command-line tools do.
int UnknownCommand(const std::string& name) {
  if (name.size() > 1 && name[0] == '-') {
    std::cerr << "coltool: "
              << (name[1] == '-' ? "unrecognized option '" + name + "'" : "invalid option -- '" + name.substr(1, 1) + "'")
              << "\nTry 'coltool --help' for more information.\n";
  } else {
    std::cerr << "coltool: unknown command " << name << "\n\n" << Usage();
  }
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << Usage();
    return kExitUsage;
  }
  if (args[0] == "--version") {
    return PrintOut("coltool " KALDER_VERSION "\n");
  }
  if (args[0] == "help" && args.size() == 2) {
    const Command* command = FindCommand(args[1]);
    return command != nullptr ? command->run({"--help"}) : UnknownCommand(args[1]);
  }
  if (args[0] == "help" && args.size() > 2) {
    std::cerr << "coltool help: one command at a time\n\n" << Usage();
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    return PrintOut(Usage());
  }
  if (const Command* command = FindCommand(args[0])) {
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  return UnknownCommand(args[0]);
}
