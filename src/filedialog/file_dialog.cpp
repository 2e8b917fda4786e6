/*
 * Runs the dialog as one modal call: builds its state, draws it, lets DialogLoop work until a file
 * or the close button is clicked, then puts screen and heap back. The order matters: levels and
 * columns are prepared before drawing, and the state is cleared once the heap is released, so that
 * no pointer into it remains.
 */
#include "filedialog/file_dialog.h"

#include "controls/control_layer.h"
#include "filedialog/dialog_loop.h"
#include "filedialog/dialog_window.h"
#include "filedialog/dir_levels.h"
#include "filedialog/path_line.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/save_under.h"

Text SelectFile(int16_t x, int16_t y, uint8_t rows, uint8_t columns, const Text& mask, std::string* listedHost) {
  // Everything the dialog takes from the heap goes back at once at the end.
  const HeapMark mark = MarkHeap();
  InitLevels();
  InitColumns(columns);

  MouseHide();
  DrawDialog(x, y, rows, columns);
  // Also sets CurrentDir, which the path line below then shows.
  ShowStartLevels(x, y, rows, mask);
  DrawPathLine(x, y, columns, CurrentDir, PathTail(CurrentDir, mask));
  MouseShow();

  std::string host;
  const Text result = DialogLoop(x, y, rows, columns, mask, host);
  if (listedHost != nullptr) *listedHost = host;

  MouseHide();
  RestoreUnder();
  MouseShow();
  ReleaseHeap(mark);
  ClearDialogState();
  return result;
}

void StartDialogLayer() {
  StartControlLayer();
  ClearDialogState();
}

void ClearDialogState() {
  for (DirLevel*& level : Levels) level = nullptr;
  CurrentDir = Text();
  LevelCount = 0;
  ForgetListedHostNames();
  HBar = HorizontalScrollBar();
  CloseButton = TextButton();
  FirstLevel = 1;
  for (DirColumn& column : Columns) column = DirColumn();
  ColumnRegions = nullptr;
}
