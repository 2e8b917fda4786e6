#include "editor/grid.h"

#include "editor/editor_state.h"
#include "mouse/mouse_state.h"
#include "screen/graph.h"
#include "tilefile/tile_file_format.h"

void BuildGrid(int16_t x0, int16_t y0, int16_t cellWidth, int16_t cellHeight) {
  for (uint8_t i = 0; i < kGridSize; ++i) {
    for (uint8_t j = 0; j < kGridSize; ++j) {
      ColourCell& cell = GridCells[i][j];
      const int16_t x1 = static_cast<int16_t>(x0 + cellWidth * j);
      const int16_t y1 = static_cast<int16_t>(y0 + cellHeight * i);
      cell.Init(x1, y1, x1 + cellWidth, y1 + cellHeight);
      cell.Outline(0);
      cell.colour = kEmptyColour;
      PaintCell(i, j, kEmptyColour);
    }
  }
}

void PaintCell(uint8_t row, uint8_t column, uint8_t colour) {
  ColourCell& cell = GridCells[row][column];
  cell.colour = colour;
  SetFillStyle(kSolidFill, colour);
  Bar(cell.x1 + 1, cell.y1 + 1, cell.x2 - 1, cell.y2 - 1);
  const Region& slot = Slots[CurrentSlot];
  PutPixel(slot.x1 + column, slot.y1 + row, colour);
}

void ReloadGrid() {
  const Region& slot = Slots[CurrentSlot];
  for (uint8_t i = 0; i < kGridSize; ++i) {
    for (uint8_t j = 0; j < kGridSize; ++j) {
      PaintCell(i, j, static_cast<uint8_t>(GetPixel(slot.x1 + j, slot.y1 + i)));
    }
  }
}

bool GridHit(uint8_t& row, uint8_t& column) {
  const uint16_t px = MouseState.X;
  const uint16_t py = MouseState.Y;
  if (px < kGridLeft || px >= kGridRight || py < kGridTop || py >= kGridBottom) return false;
  column = static_cast<uint8_t>((px - kGridLeft) / kCellWidth);
  row = static_cast<uint8_t>((py - kGridTop) / kCellHeight);
  return true;
}

void PaintIfDifferent(uint8_t row, uint8_t column, uint8_t colour) {
  if (GridCells[row][column].colour == colour) return;
  MouseHide();
  PaintCell(row, column, colour);
  MouseShow();
}
