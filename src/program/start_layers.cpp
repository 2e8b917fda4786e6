#include "program/start_layers.h"

#include "controls/control_layer.h"
#include "editor/editor_state.h"
#include "filedialog/file_dialog.h"
#include "mouse/mouse_state.h"
#include "screen/save_under.h"

void StartLayers() {
  StartMouse();
  StartScreenWindows();
  StartControls();
  StartEditorState();
  ClearDialogState();
}
