#pragma once

#include <cstdint>

#include "controls/scroll_bar.h"
#include "controls/text_button.h"
#include "filedialog/dir_levels.h"
#include "mouse/region.h"
#include "screen/counted_text.h"

// The window of the file selection dialog: one column per directory level,
// a path line above them, a horizontal bar under them that moves the
// columns along the path, and a close button. Every operation takes the x,
// y, rows and columns the dialog was opened with; (x, y) is the window's
// top-left corner, rows the entries shown per column.

// Columns stand 140 pixels apart; rows are 10 pixels high.
constexpr int16_t kColumnPitch = 140;
constexpr int16_t kRowPitch = 10;

// Left edge of column i (from 1): its scroll bar.
constexpr int16_t ColumnX(int16_t x, uint8_t i) { return static_cast<int16_t>(x + 8 + kColumnPitch * (i - 1)); }
// Top edge of every column's entry box.
constexpr int16_t ColumnTop(int16_t y) { return static_cast<int16_t>(y + 28); }
// Left edge of column i's names and of the level name above them.
constexpr int16_t EntryLeft(int16_t x, uint8_t i) { return static_cast<int16_t>(ColumnX(x, i) + 23); }
// Top edge of the strip a click on row r (from 0) of every column picks.
constexpr int16_t EntryRowTop(int16_t y, int r) { return static_cast<int16_t>(ColumnTop(y) + 14 + kRowPitch * r); }
// Top edge and length of every column's scroll bar track; its up arrow
// lies above the track and its down arrow below.
constexpr int16_t ColumnBarTop(int16_t y) { return static_cast<int16_t>(ColumnTop(y) + 18); }
constexpr uint16_t ColumnBarLength(uint8_t rows) { return static_cast<uint16_t>(kRowPitch * rows - 18); }
// Top-left corner of the close button, under column 1.
constexpr int16_t CloseButtonX(int16_t x) { return static_cast<int16_t>(x + 8); }
constexpr int16_t CloseButtonY(int16_t y, uint8_t rows) { return static_cast<int16_t>(y + kRowPitch * rows + 50); }

// A column is its own scroll bar. The bar's range is -count..-1 of the level
// it shows, so its maximum, at the top, stands for entry 1.
struct DirColumn : VerticalScrollBar {
  int16_t topPos = -1;  // minus the entry in the first row
  uint8_t level = 0;    // the level shown; 0 for none
};

// The dialog's state, valid only while it is open.
extern HorizontalScrollBar HBar;  // its position is the level meant for column 1
extern TextButton CloseButton;
extern int16_t FirstLevel;
extern DirColumn Columns[kMaxLevels + 1];  // numbered 1..10; entry 0 unused
extern RegionNode* ColumnRegions;          // the entry areas, the last column first

// With InitLevels, the first preparation of a run: no column shows a level
// and there are no entry areas yet.
void InitColumns(uint8_t columns);
// Saves the screen under the window and draws it with its columns, bars and
// close button; pushes the columns' entry areas onto ColumnRegions.
void DrawDialog(int16_t x, int16_t y, uint8_t rows, uint8_t columns);
// Blanks column i's name strip and entry area; its bar and frame stay.
void ClearColumn(uint8_t i, int16_t x, int16_t y, uint8_t rows);
// Shows level k in column i with entry first in the first row, and moves the
// column's bar there. Draws into a blank column.
void DrawColumn(uint8_t k, uint8_t first, uint8_t i, int16_t x, int16_t y, uint8_t rows);
// Moves HBar to FirstLevel. Column 1 can show a level past the bar's
// last place (a directory nine or ten levels deep): the thumb then stands
// at that last place, the nearest the bar has to where the columns are.
void ShowFirstLevelOnHBar();
// Splits and lists the current directory and shows its deepest level in
// column 1.
void ShowStartLevels(int16_t x, int16_t y, uint8_t rows, const Text& mask);
