#include "platform/browser_host.h"
#include "platform/machine.h"
#include "program.h"

// Drive C: is the browser's storage; the editor starts in C:\TILES.
int main() {
  if (!platform::OpenBrowserDrive("/c", "/TILES")) return 1;
  auto host = platform::MakeBrowserHost();
  int code = 0;
  {
    platform::Machine machine(*host, "/c");
    platform::UseMachine(&machine);
    code = RunProgram();
    platform::UseMachine(nullptr);
  }
  platform::ReportProgramEnd(code);
  return code;
}
