#include "command_line.h"

#include <iostream>

std::string CommandArguments::Option(const std::string& name, const std::string& otherwise) const {
  auto found = options.find(name);
  return found == options.end() ? otherwise : found->second;
}

std::optional<int> ParseCommand(const CommandSpec& spec, const std::vector<std::string>& args,
                                CommandArguments& parsed) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: " << spec.usage << "\n\n" << spec.help;
      return kExitOk;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      parsed.files.push_back(arg);
      continue;
    }
    if (arg.compare(0, 2, "--") != 0) return UsageError(spec, "unknown option " + arg);
    size_t equals = arg.find('=');
    std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    bool known = false;
    for (const std::string& option : spec.options) known = known || option == name;
    if (!known) return UsageError(spec, "unknown option --" + name);
    if (parsed.options.count(name) != 0) return UsageError(spec, "--" + name + " is given twice");
    if (equals != std::string::npos) {
      parsed.options[name] = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      parsed.options[name] = args[++i];
    } else {
      return UsageError(spec, "--" + name + " needs a value");
    }
  }
  if (parsed.files.size() != spec.arguments) {
    return UsageError(spec, parsed.files.size() < spec.arguments ? "too few arguments" : "too many arguments");
  }
  return std::nullopt;
}

int UsageError(const CommandSpec& spec, const std::string& message) {
  std::cerr << "coltool " << spec.name << ": " << message << "\nusage: " << spec.usage << "\nTry 'coltool "
            << spec.name << " --help'.\n";
  return kExitUsage;
}

int InputError(const std::string& message) {
  std::cerr << "coltool: " << message << "\n";
  return kExitBadInput;
}
