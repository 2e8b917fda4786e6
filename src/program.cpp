/*
 * Starts the layers, then the editor; a thrown ProgramEnd supplies the exit code.
 */
#include "program.h"

#include "editor/run_editor.h"
#include "platform/program_end.h"
#include "start_layers.h"

int RunProgram(const std::string& tileFile) {
  try {
    StartLayers();
    RunEditor(tileFile);
  } catch (const platform::ProgramEnd& end) {
    return end.code;
  }
  return 0;
}
