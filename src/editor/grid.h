#pragma once

#include <cstdint>

// The edit grid: 20 x 20 cells magnifying the current slot. Painting a cell
// writes the cell and its slot pixel together, so the two never differ.

void BuildGrid(int16_t x0, int16_t y0, int16_t cellWidth, int16_t cellHeight);
// Does not touch the pointer; callers hide it.
void PaintCell(uint8_t row, uint8_t column, uint8_t colour);
// Repaints every cell from the current slot; callers hide the pointer.
void ReloadGrid();
// The cell under the pointer as last read; a shared border belongs to the
// cell right of or below it.
bool GridHit(uint8_t& row, uint8_t& column);
// Draws nothing, and leaves the pointer alone, when the cell has the colour.
void PaintIfDifferent(uint8_t row, uint8_t column, uint8_t colour);
