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

// Where the preview, magnified to fit a window of width x height by a whole
// factor and centred, shows the grid cell at row, column in the first of
// its repeated tiles: the middle of that pixel's block.
void PreviewCellPixel(int row, int column, int width, int height, int& x, int& y);
