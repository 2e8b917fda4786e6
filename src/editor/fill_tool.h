#pragma once

#include <cstdint>

// The Fill mode: clicks on the grid flood four-connected areas of one colour
// with the colour of the button used, the palette still picks colours, and
// nothing else reacts until the Fill button is clicked again.
void FillTool();

// Repaints the four-connected area of cells of colour target around row,
// column with colour, depth first: a cell, then the areas reached upward,
// leftward, rightward and downward of it. Row and column may lie outside the
// grid. Does not touch the pointer.
void FloodFill(int16_t row, int16_t column, uint8_t target, uint8_t colour);
