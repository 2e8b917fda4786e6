#include "filedialog/file_dialog.h"

#include <string>

#include "filedialog/dialog_loop.h"
#include "filedialog/dialog_window.h"
#include "filedialog/dir_levels.h"
#include "filedialog/path_line.h"
#include "mouse/mouse_state.h"
#include "platform/machine.h"
#include "screen/save_under.h"

Text SelectFile(int16_t x, int16_t y, uint8_t rows, uint8_t columns, const Text& mask) {
  platform::Machine& machine = platform::CurrentMachine();
  // Everything the dialog takes from the heap goes back at once at the end.
  const platform::HeapMark mark = machine.heap().Mark();
  // The host's own name for it: the DOS form can be too long for a text.
  const std::string savedDir = machine.disk().HostWorkingDir();
  InitLevels();
  InitColumns(columns);

  MouseHide();
  DrawDialog(x, y, rows, columns);
  ShowStartLevels(x, y, rows, mask);
  DrawPathLine(x, y, columns, CurrentDir, PathTail(CurrentDir, mask));
  MouseShow();

  const Text result = DialogLoop(x, y, rows, columns, mask);

  MouseHide();
  RestoreUnder();
  MouseShow();
  machine.disk().RestoreWorkingDir(savedDir);
  machine.heap().Release(mark);
  return result;
}
