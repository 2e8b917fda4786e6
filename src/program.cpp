#include "program.h"

#include "controls/control_layer.h"
#include "editor/run_editor.h"
#include "mouse/mouse_state.h"
#include "platform/program_end.h"
#include "screen/save_under.h"

int RunProgram() {
  try {
    MouseState = MouseStateRecord{};
    MouseReset();  // still in text mode
    StartScreenWindows();
    StartControls();
    RunEditor();
  } catch (const platform::ProgramEnd& end) {
    return end.code;
  }
  return 0;
}
