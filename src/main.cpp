#include <iostream>
#include <string>
#include <vector>

#include "program/command_line.h"
#include "machine/machine.h"
#include "hosts/sdl_host.h"
#include "program/program.h"

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << kUsage;
      return 0;
    case CommandLine::Action::Version:
      std::cout << "kalder " KALDER_VERSION "\n";
      return 0;
    case CommandLine::Action::Usage:
      std::cerr << kUsage;
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  auto host = platform::MakeSdlHost();
  platform::Machine machine(*host);
  platform::UseMachine(&machine);
  const int code = RunProgram(line.tileFile);
  platform::UseMachine(nullptr);
  return code;
}
