#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

// What one subcommand accepts.
struct CommandSpec {
  const char* name;
  const char* usage;  // the synopsis line, without "usage: "
  const char* help;   // what follows the synopsis in --help
  size_t minArguments;  // how many file arguments, at least
  size_t maxArguments;  // and at most
  std::vector<std::string> options;  // names of the options that take a value
  std::vector<std::string> flags;    // names of the options that take none
};

struct CommandArguments {
  std::vector<std::string> files;
  std::map<std::string, std::string> options;  // by name, without "--"; a flag given maps to ""

  std::string Option(const std::string& name, const std::string& otherwise) const;
  bool Has(const std::string& name) const;
};

// Reads args as spec says; options come as "--name value" or "--name=value",
// anywhere among the files; after "--" every argument is a file, and "-"
// alone is always one (standard input or output). Returns the exit code
// when the command is not to run: 0 after printing --help, 2 after a usage
// error.
std::optional<int> ParseCommand(const CommandSpec& spec, const std::vector<std::string>& args,
                                CommandArguments& parsed);

// Prints "coltool NAME: message" and a hint to --help on standard error;
// returns the usage exit code.
int UsageError(const CommandSpec& spec, const std::string& message);

// Prints text on standard output and returns the exit code: 0, or 1 when
// the write fails (a full disk), which is named on standard error.
int PrintOut(const std::string& text);

// Prints "coltool: message" on standard error; returns the bad input exit
// code.
int InputError(const std::string& message);
// Prints "coltool: message" on standard error, for what the user should
// know although nothing failed.
void Note(const std::string& message);
