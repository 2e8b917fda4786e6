#pragma once

#include <cstdint>

#include "editor/grid.h"

// The Move mode: two strips beside the grid, each with a handle as long as
// the picture's bounding box on its axis. Dragging a handle shifts the
// picture inside the current tile by whole cells. A left click on the Move
// button ends the mode.
void MoveTool();

// The handles run inside the two sunken strips: the horizontal one under
// the grid, the vertical one right of it.
constexpr int16_t kHandleTop = kGridBottom + 11;
constexpr int16_t kHandleBottom = kGridBottom + 24;
constexpr int16_t kHandleLeft = kGridRight + 11;
constexpr int16_t kHandleRight = kGridRight + 24;

// The bounding box of the current tile's non-white cells; an all-white tile
// gives the whole grid, 0, 0, 19, 19.
void FindBounds(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom);

// Moves the slot's rectangle of the given columns and rows by dx, dy pixels,
// leaves the rest of the slot white and reloads the grid from it.
void ShiftImage(uint8_t slot, uint8_t firstColumn, uint8_t lastColumn, uint8_t firstRow, uint8_t lastRow,
                int16_t dx, int16_t dy);
