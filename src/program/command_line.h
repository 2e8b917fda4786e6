#pragma once

#include <string>
#include <vector>

// What the editor's command line asks for.
struct CommandLine {
  enum class Action { Run, Recover, ListCopies, Help, Version, Usage };
  Action action = Action::Run;
  std::string tileFile;  // Run: the tile file to start with; empty for none
  std::string mistake;   // Usage: what is wrong, as the message names it
  bool preview = false;  // Run, Recover: the preview window opens at start
  std::string tileset;   // Run, Recover: the Tiled tileset kept in step with Save; empty for none
};

// args without the program's name. "--" ends the options, so a file whose
// name begins with "-" can still be given.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints: the usage, then every key the editor takes.
std::string HelpText();
