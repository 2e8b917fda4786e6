#pragma once

// The edit grid's places from the editor's own geometry, for code that
// cannot include the editor's headers beside X11's (both name a Region).
struct GridCellPlace {
  int left, top;        // the cell's top-left corner
  int middleX, middleY;  // where a user points at it
};
// The cells per row and per column.
int GridCellsPerSide();
GridCellPlace GridCell(int row, int column);
