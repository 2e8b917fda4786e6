#include "program/program.h"

#include "editor/run_editor.h"
#include "machine/program_end.h"
#include "program/start_layers.h"

int RunProgram(const std::string& tileFile) {
  try {
    StartLayers();
    RunEditor(tileFile);
  } catch (const platform::ProgramEnd& end) {
    return end.code;
  }
  return 0;
}
