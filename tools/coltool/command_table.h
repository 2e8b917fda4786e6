#pragma once

#include <string>
#include <vector>

// coltool's commands in the order its usage lists them: the one list of
// their names, from which the usage text and help are made.
struct Command {
  const char* name;
  const char* arguments;  // as the usage text shows them after the name
  const char* summary;    // what the command does, in a few words
  int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();
// The command of that name, or nullptr.
const Command* FindCommand(const std::string& name);
// coltool's usage text: a line for each command, then the common rules.
std::string Usage();
