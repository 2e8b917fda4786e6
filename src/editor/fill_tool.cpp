#include "editor/fill_tool.h"

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/grid.h"
#include "editor/palette.h"
#include "editor/shortcuts.h"
#include "editor/unsaved_work.h"
#include "editor/tile_preview.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"

namespace {

// The fill starts once both buttons are up, at the cell the button went
// down on.
void FillFrom(uint8_t row, uint8_t column, uint8_t colour) {
  MouseHideIfShown();
  WaitMouseRelease();
  FloodFill(row, column, GridCells[row][column].colour, colour);
  RecordChange();
  MouseShowIfHidden();
}

}  // namespace

void FillTool() {
  WaitMouseRelease();  // the click that started the mode must not end it
  MouseHideIfShown();
  FillButton.DrawDown();
  MouseShowIfHidden();
  for (;; EndPass()) {
    MouseRead();
    ShortcutKeys(EditorMode::Fill);
    KeepUnsavedWork();
    uint8_t row = 0, column = 0;
    if (GridHit(row, column) && MouseState.Left) {
      FillFrom(row, column, LeftColour);
    } else if (GridHit(row, column) && MouseState.Right) {
      FillFrom(row, column, RightColour);
    } else if (PaletteHit(row, column) && MouseState.Left) {
      PickColour(row, column, 1);
    } else if (PaletteHit(row, column) && MouseState.Right) {
      PickColour(row, column, 2);
    } else if (GridHit(row, column) && MouseState.Middle) {
      PickGridColour(row, column);
    }
    RefreshPreview();
    if (FillButton.Hit(1)) break;
  }
  WaitMouseRelease();  // the click that ended the mode must not reach the command loop
  MouseHideIfShown();
  FillButton.DrawUp();
  MouseShowIfHidden();
}

// A uniform tile chains all 400 cells one inside the other, so the calls
// are kept on a stack of their own rather than the thread's. Pushing a
// painted cell's neighbours in reverse order pops them up, left, right,
// down, each tested only when its turn comes, exactly as nested calls would
// test them: cells are painted in the same order.
void FloodFill(int16_t row, int16_t column, uint8_t target, uint8_t colour) {
  struct Call {
    int16_t row;
    int16_t column;
  };
  // Each painted cell takes one call off and puts four on.
  constexpr int kMostPending = 1 + 3 * kGridSize * kGridSize;
  Call pending[kMostPending];
  int count = 0;
  pending[count++] = {row, column};
  while (count > 0) {
    const Call call = pending[--count];
    if (call.row < 0 || call.row >= kGridSize || call.column < 0 || call.column >= kGridSize) continue;
    if (GridCells[call.row][call.column].colour != target) continue;
    if (target == colour) continue;
    PaintCell(static_cast<uint8_t>(call.row), static_cast<uint8_t>(call.column), colour);
    pending[count++] = {static_cast<int16_t>(call.row + 1), call.column};
    pending[count++] = {call.row, static_cast<int16_t>(call.column + 1)};
    pending[count++] = {call.row, static_cast<int16_t>(call.column - 1)};
    pending[count++] = {static_cast<int16_t>(call.row - 1), call.column};
  }
}
