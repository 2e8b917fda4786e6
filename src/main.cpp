#include <iostream>
#include <string>
#include <vector>

#include "editor/tile_preview.h"
#include "editor/unsaved_work.h"
#include "hosts/sdl_host.h"
#include "machine/machine.h"
#include "program/command_line.h"
#include "program/program.h"
#include "program/state_folder.h"

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  KeepCopiesIn(RecoveryFolderPath());
  OpenPreviewAtStart(line.preview);
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << HelpText();
      return 0;
    case CommandLine::Action::Version:
      std::cout << "kalder " KALDER_VERSION "\n";
      return 0;
    case CommandLine::Action::Usage:
      std::cerr << "kalder: " << line.mistake << "\nTry 'kalder --help' for more information.\n";
      return 2;
    case CommandLine::Action::ListCopies:
      for (const std::string& copy : CopyFolder().Copies()) std::cout << copy << "\n";
      return 0;
    case CommandLine::Action::Recover:
      if (CopyFolder().Copies().empty()) {
        std::cerr << "kalder: no unsaved set is kept in " << CopyFolder().Path() << "\n";
        return 1;
      }
      break;
    case CommandLine::Action::Run:
      break;
  }
  auto host = platform::MakeSdlHost();
  platform::Machine machine(*host);
  platform::UseMachine(&machine);
  const int code = line.action == CommandLine::Action::Recover ? RunProgramRecovering() : RunProgram(line.tileFile);
  platform::UseMachine(nullptr);
  return code;
}
