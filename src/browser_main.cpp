#include <emscripten.h>

#include "browser_link.h"

#include <string>
#include <vector>

#include "editor/shortcuts.h"
#include "editor/unsaved_work.h"
#include "hosts/browser_host.h"
#include "machine/machine.h"
#include "program/command_line.h"
#include "program/program.h"

// Drive C: is the browser's storage; the editor starts in C:\TILES. The
// copies of unsaved work are kept there too; the page starts the program
// with --recover to open the newest, and with what follows its address's
// # when it was opened with a link.
int main(int argc, char** argv) {
  constexpr const char* kCopies = "/recovery";
  if (!platform::OpenBrowserDrive("/c", "/TILES", kCopies)) return 1;
  KeepCopiesIn(kCopies);
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const bool recovering = line.action == CommandLine::Action::Recover;
  // The keys the page keeps from the browser. Ctrl+T stays the browser's,
  // which opens a tab with it; the panel's preview button stands in for it.
  std::vector<platform::Shortcut> programKeys;
  for (const EditorShortcut& shortcut : EditorShortcuts()) {
    if (shortcut.key.key != 'T' || shortcut.key.shift) programKeys.push_back(shortcut.key);
  }
  auto host = platform::MakeBrowserHost(programKeys);
  int code = 0;
  {
    platform::Machine machine(*host, "/c");
    platform::UseMachine(&machine);
    code = recovering              ? RunProgramRecovering()
           : line.tileFile.empty() ? RunProgram()
                                   : RunProgramWithPageLink(line.tileFile);
    platform::UseMachine(nullptr);
  }
  platform::ReportProgramEnd(code);
  return code;
}
