#pragma once

#include <cstdint>

#include "editor/editor_state.h"

// The edit grid: 20 x 20 cells magnifying the current slot. Painting a cell
// writes the cell and its slot pixel together, so the two never differ.

// Where the editor puts the grid: its edges (the right and bottom border
// lines belong to no cell) and its cell pitch.
constexpr int16_t kGridLeft = 25;
constexpr int16_t kGridTop = 25;
constexpr int16_t kCellWidth = 17;
constexpr int16_t kCellHeight = 15;
constexpr int16_t kGridRight = kGridLeft + kGridSize * kCellWidth;
constexpr int16_t kGridBottom = kGridTop + kGridSize * kCellHeight;

void BuildGrid(int16_t x0, int16_t y0, int16_t cellWidth, int16_t cellHeight);
// Does not touch the pointer; callers hide it.
void PaintCell(uint8_t row, uint8_t column, uint8_t colour);
// Repaints every cell from the current slot; callers hide the pointer.
void ReloadGrid();
// The cell under the pointer as last read; a shared border belongs to the
// cell right of or below it.
[[nodiscard]] bool GridHit(uint8_t& row, uint8_t& column);
// Draws nothing, and leaves the pointer alone, when the cell has the colour.
void PaintIfDifferent(uint8_t row, uint8_t column, uint8_t colour);
