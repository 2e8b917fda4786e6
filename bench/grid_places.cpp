#include "grid_places.h"

#include <algorithm>

#include "editor/tile_preview.h"
#include "support/editor_places.h"

int GridCellsPerSide() { return kGridSize; }

GridCellPlace GridCell(int row, int column) {
  return {GridColumnLeft(column), GridRowTop(row), GridCellX(column), GridCellY(row)};
}

void PreviewCellPixel(int row, int column, int width, int height, int& x, int& y) {
  const int scale = std::max(1, std::min(width / kPreviewWidth, height / kPreviewHeight));
  x = (width - kPreviewWidth * scale) / 2 + (kPreviewRepeatLeft + column) * scale + scale / 2;
  y = (height - kPreviewHeight * scale) / 2 + row * scale + scale / 2;
}
