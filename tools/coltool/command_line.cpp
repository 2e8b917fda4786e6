#include "command_line.h"

#include <algorithm>
#include <iostream>

#include "tool_files.h"

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string HelpHint(const CommandSpec& spec) {
  return "Try 'coltool help " + std::string(spec.name) + "' for more information.\n";
}

// An option refused in the words getopt uses, as coltool's own options are.
int OptionError(const CommandSpec& spec, const std::string& message) {
  std::cerr << "coltool " << spec.name << ": " << message << "\n" << HelpHint(spec);
  return kExitUsage;
}

}  // namespace

std::string CommandArguments::Option(const std::string& name, const std::string& otherwise) const {
  auto found = options.find(name);
  return found == options.end() ? otherwise : found->second;
}

bool CommandArguments::Has(const std::string& name) const { return options.count(name) != 0; }

std::optional<int> ParseCommand(const CommandSpec& spec, const std::vector<std::string>& args,
                                CommandArguments& parsed) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      return PrintOut("usage: " + std::string(spec.usage) + "\n\n" + spec.help);
    }
    if (arg.compare(0, 2, "--") != 0) return OptionError(spec, "invalid option -- '" + arg.substr(1, 1) + "'");
    size_t equals = arg.find('=');
    std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    bool flag = Listed(spec.flags, name);
    if (!flag && !Listed(spec.options, name)) return OptionError(spec, "unrecognized option '" + arg + "'");
    if (parsed.Has(name)) return UsageError(spec, "--" + name + " is given twice");
    if (flag) {
      if (equals != std::string::npos) return OptionError(spec, "option '--" + name + "' doesn't allow an argument");
      parsed.options[name] = "";
    } else if (equals != std::string::npos) {
      parsed.options[name] = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      parsed.options[name] = args[++i];
    } else {
      return OptionError(spec, "option '--" + name + "' requires an argument");
    }
  }
  if (parsed.files.size() < spec.minArguments) return UsageError(spec, "too few arguments");
  if (parsed.files.size() > spec.maxArguments) return UsageError(spec, "too many arguments");
  return std::nullopt;
}

int UsageError(const CommandSpec& spec, const std::string& message) {
  std::cerr << "coltool " << spec.name << ": " << message << "\nusage: " << spec.usage << "\n" << HelpHint(spec);
  return kExitUsage;
}

int PrintOut(const std::string& text) {
  return WriteText(kStandardStream, text).Ok() ? kExitOk : kExitBadInput;
}

int InputError(const std::string& message) {
  Note(message);
  return kExitBadInput;
}

void Note(const std::string& message) { std::cerr << "coltool: " << message << "\n"; }
