#pragma once

#include <cstdint>

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "editor/move_tool.h"
#include "editor/palette.h"
#include "editor/tile_file.h"
#include "editor/tile_slots.h"
#include "editor/tool_bar.h"
#include "filedialog/dialog_window.h"

// Places on the editor's screen for tests and benchmarks, from the
// editor's own geometry.

// Where a user points to reach the editor's cells: their middles.
inline int16_t GridCellX(int column) { return static_cast<int16_t>(kGridLeft + kCellWidth * column + kCellWidth / 2); }
inline int16_t GridCellY(int row) { return static_cast<int16_t>(kGridTop + kCellHeight * row + kCellHeight / 2); }
// The left edge of a grid column and the top edge of a grid row.
inline int16_t GridColumnLeft(int column) { return static_cast<int16_t>(kGridLeft + kCellWidth * column); }
inline int16_t GridRowTop(int row) { return static_cast<int16_t>(kGridTop + kCellHeight * row); }
inline int16_t PaletteCellX(int column) {
  return static_cast<int16_t>(kPaletteLeft + kPaletteCellWidth * column + kPaletteCellWidth / 2);
}
inline int16_t PaletteCellY(int row) {
  return static_cast<int16_t>(kPaletteTop + kPaletteCellHeight * row + kPaletteCellHeight / 2);
}
inline int16_t SlotX(int k) { return static_cast<int16_t>(SlotLeft(static_cast<uint8_t>(k)) + kGridSize / 2); }
inline int16_t SlotY(int k) { return static_cast<int16_t>(SlotTop(static_cast<uint8_t>(k)) + kGridSize / 2); }

// Slot 1 and the grid over it where the editor puts them, without the rest
// of the screen.
inline void PlaceGridOverSlotOne() {
  Slots[1].Init(SlotLeft(1), SlotTop(1), SlotLeft(1) + kGridSize - 1, SlotTop(1) + kGridSize - 1);
  BuildGrid(kGridLeft, kGridTop, kCellWidth, kCellHeight);
}

// The tool buttons in their order on the bar. With the shipped 20 x 20
// sprites each spans 28 pixels from its left edge to its right one.
enum class Tool { Quit, Load, Clear, Fill, Move, Save };
constexpr int16_t kShippedToolSpan = 28;
constexpr int16_t ToolX(Tool tool) {
  return static_cast<int16_t>(kFirstToolLeft + kShippedToolSpan / 2 +
                              (kShippedToolSpan + kToolGap) * static_cast<int>(tool));
}
constexpr int16_t kToolY = kToolBarTop + 10;

// The colour indicator's fields for the left and the right colour, inside.
inline int16_t IndicatorFieldX(bool left) {
  return static_cast<int16_t>(kIndicatorLeft + (left ? kLeftColourField : kRightColourField) + kColourFieldWidth / 2);
}
constexpr int16_t kIndicatorFieldY = kIndicatorTop + kColourFieldTop + kColourFieldHeight / 2;

// The middles of the Move tool's strips: the row of the horizontal handle
// and the column of the vertical one.
constexpr int16_t kHorizontalHandleY = (kHandleTop + kHandleBottom) / 2;
constexpr int16_t kVerticalHandleX = (kHandleLeft + kHandleRight) / 2;

// In the file dialog Load opens: a point on the first letters of the entry
// in a column (from 1) and row (from 0), and one on the close button.
constexpr int16_t FileEntryX(int column) {
  return static_cast<int16_t>(EntryLeft(kLoadDialogLeft, static_cast<uint8_t>(column)) + 20);
}
constexpr int16_t FileEntryY(int row) { return static_cast<int16_t>(EntryRowTop(kLoadDialogTop, row) + kRowPitch / 2); }
// The middle of column 1's down arrow: 4 pixels below the track, 15 square.
constexpr int16_t kColumnDownArrowX = static_cast<int16_t>(ColumnX(kLoadDialogLeft, 1) + 7);
constexpr int16_t kColumnDownArrowY =
    static_cast<int16_t>(ColumnBarTop(kLoadDialogTop) + ColumnBarLength(kLoadDialogRows) + 4 + 7);
constexpr int16_t kDialogCloseX = static_cast<int16_t>(CloseButtonX(kLoadDialogLeft) + 7);
constexpr int16_t kDialogCloseY = static_cast<int16_t>(CloseButtonY(kLoadDialogTop, kLoadDialogRows) + 7);
