#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/tile_preview.h"
#include "editor/unsaved_work.h"
#include "formats/share_link.h"
#include "hosts/sdl_host.h"
#include "inflate/zlib_inflate.h"
#include "machine/machine.h"
#include "program/command_line.h"
#include "program/program.h"
#include "program/shell_quote.h"
#include "program/state_folder.h"
#include "program/tileset_in_step.h"

namespace {

// Prints text on standard output and returns the exit code: 0, or 1 when
// the write fails (a full disk), which is named on standard error.
int PrintOut(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "kalder: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}

// A link is an argument with "#" that names no file: a file may have "#"
// in its name, and it is what the argument names when it exists.
bool IsLink(const std::string& argument) {
  std::error_code error;
  return argument.find('#') != std::string::npos && !std::filesystem::exists(argument, error);
}

int RunProgramWithLink(const std::string& link) {
  const platform::ErrorOr<SharedSet> set = DecodeLink(link, ZlibInflate);
  return set.Ok() ? RunProgramWithSet(set.Value()) : RunProgramRefusing(set.Failure().Why());
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  KeepCopiesIn(RecoveryFolderPath());
  OpenPreviewAtStart(line.preview);
  if (!line.tileset.empty()) KeepTilesetInStep(line.tileset);
  switch (line.action) {
    case CommandLine::Action::Help:
      return PrintOut(HelpText());
    case CommandLine::Action::Version:
      return PrintOut("kalder " KALDER_VERSION "\n");
    case CommandLine::Action::Usage:
      std::fprintf(stderr, "kalder: %s\nTry 'kalder --help' for more information.\n", line.mistake.c_str());
      return 2;
    case CommandLine::Action::ListCopies: {
      std::string list;
      for (const std::string& copy : CopyFolder().Copies()) {
        list += ShellQuoted(copy) + (RecoveryFolder::InUse(copy) ? " (in use)" : "") + "\n";
      }
      return PrintOut(list);
    }
    case CommandLine::Action::Recover: {
      const std::vector<std::string> copies = CopyFolder().Copies();
      if (copies.empty()) {
        std::fprintf(stderr, "kalder: no unsaved set is kept in %s\n", ShellQuoted(CopyFolder().Path()).c_str());
        return 1;
      }
      // Each copy is open in one editor at most: another takes the next.
      if (std::all_of(copies.begin(), copies.end(), RecoveryFolder::InUse)) {
        if (copies.size() == 1) {
          std::fprintf(stderr, "kalder: the unsaved set kept in %s is open in another editor\n",
                       ShellQuoted(copies.front()).c_str());
        } else {
          std::fprintf(stderr, "kalder: the unsaved sets kept in %s are all open in other editors\n",
                       ShellQuoted(CopyFolder().Path()).c_str());
        }
        return 1;
      }
      break;
    }
    case CommandLine::Action::Run:
      break;
  }
  auto host = platform::MakeSdlHost();
  platform::Machine machine(*host);
  platform::UseMachine(&machine);
  const int code = line.action == CommandLine::Action::Recover ? RunProgramRecovering()
                   : IsLink(line.tileFile)                     ? RunProgramWithLink(line.tileFile)
                                                               : RunProgram(line.tileFile);
  platform::UseMachine(nullptr);
  return code;
}
