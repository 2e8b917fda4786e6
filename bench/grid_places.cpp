#include "grid_places.h"

#include "support/editor_places.h"

int GridCellsPerSide() { return kGridSize; }

GridCellPlace GridCell(int row, int column) {
  return {GridColumnLeft(column), GridRowTop(row), GridCellX(column), GridCellY(row)};
}
