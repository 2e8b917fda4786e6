#pragma once

// The row of six tool buttons under the grid: Quit, Load, Clear, Fill, Move
// and Save, each 10 pixels right of the previous one's right edge.

// Reads the slot mark, draws the bar with its buttons and names the tile set
// "NO_NAME". Sprite files are read from the current directory.
void BuildToolBar();
// Shows the press and asks the command loop to end; nothing is saved.
void QuitCommand();
// Empties the current tile, grid and slot; the other slots keep theirs.
void ClearGrid();
