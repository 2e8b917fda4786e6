#pragma once

#include <cstdint>

// The row of six tool buttons under the grid: Quit, Load, Clear, Fill, Move
// and Save, each kToolGap pixels right of the previous one's right edge.

// Where the editor puts the tool bar: the buttons' top edge and the first
// one's left edge.
constexpr int16_t kToolBarTop = 390;
constexpr int16_t kFirstToolLeft = 55;
constexpr int16_t kToolGap = 10;

// Reads the slot mark, draws the bar with its buttons and names the tile set
// "NO_NAME". Sprite files are read from the current directory.
void BuildToolBar();
// Shows the press and asks the command loop to end; nothing is saved.
void QuitCommand();
// Empties the current tile, grid and slot; the other slots keep theirs.
void ClearGrid();
