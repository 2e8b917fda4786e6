#include "platform/machine.h"
#include "platform/sdl_host.h"
#include "program.h"

int main() {
  auto host = platform::MakeSdlHost();
  platform::Machine machine(*host);
  platform::UseMachine(&machine);
  const int code = RunProgram();
  platform::UseMachine(nullptr);
  return code;
}
