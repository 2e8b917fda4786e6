#include "editor/move_tool.h"

#include <cmath>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/grid.h"
#include "editor/shortcuts.h"
#include "editor/unsaved_work.h"
#include "editor/tile_preview.h"
#include "mouse/drag_outline.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/graph.h"
#include "screen/panels.h"
#include "tilefile/tile_file_format.h"

namespace {

// The screen edges of a grid column or row; one past the last gives the
// grid's far edge.
int16_t ColumnX(int column) { return static_cast<int16_t>(kGridLeft + kCellWidth * column); }
int16_t RowY(int row) { return static_cast<int16_t>(kGridTop + kCellHeight * row); }

bool ColumnUsed(uint8_t column) {
  for (int row = 0; row < kGridSize; ++row) {
    if (GridCells[row][column].colour != kEmptyColour) return true;
  }
  return false;
}

bool RowUsed(uint8_t row) {
  for (int column = 0; column < kGridSize; ++column) {
    if (GridCells[row][column].colour != kEmptyColour) return true;
  }
  return false;
}

void DrawHandle(const Region& handle) {
  SetColor(15);
  Line(handle.x1, handle.y1, handle.x1, handle.y2);
  Line(handle.x1, handle.y1, handle.x2, handle.y1);
  SetColor(8);
  Line(handle.x2, handle.y2, handle.x2, handle.y1);
  Line(handle.x2, handle.y2, handle.x1, handle.y2);
}

// The cell whose start lies nearest to offset pixels from the grid's edge.
// The pitches are odd, so there are no ties. A handle over the whole grid
// asks for a pointer range whose minimum lies one above its maximum; the
// driver takes it the other way round, so the handle can end one pixel
// before the grid, offset -1, which still gives cell 0.
uint8_t NearestCell(int16_t offset, int16_t pitch) {
  return static_cast<uint8_t>(std::lround(static_cast<double>(offset) / pitch));
}

// The pointer is held on the handle's row and only so far sideways that the
// handle stays on the grid; the ranges are put back afterwards.
void DragColumns(Region& handle, uint8_t& left, uint8_t& right, uint8_t& top, uint8_t& bottom) {
  const int16_t minX = MouseState.MinX, maxX = MouseState.MaxX;
  const int16_t minY = MouseState.MinY, maxY = MouseState.MaxY;
  const uint8_t width = static_cast<uint8_t>(right - left + 1);
  const int16_t px = static_cast<int16_t>(MouseState.X);
  const int16_t py = static_cast<int16_t>(MouseState.Y);
  MouseSetXRange(static_cast<int16_t>(kGridLeft + (px - handle.x1)),
                 static_cast<int16_t>(kGridRight - (handle.x2 - px + 1)));
  MouseSetYRange(py, py);
  const uint8_t oldLeft = left;
  DragOutline(handle, LeftReleased);
  left = NearestCell(handle.x1 - kGridLeft, kCellWidth);
  right = static_cast<uint8_t>(left + width - 1);
  ShiftImage(CurrentSlot, oldLeft, static_cast<uint8_t>(oldLeft + width - 1), top, bottom, left - oldLeft, 0);
  RecordChange();
  handle.x1 = ColumnX(left);
  handle.x2 = ColumnX(right + 1);
  MouseHideIfShown();
  DrawHandle(handle);
  MouseShowIfHidden();
  MouseSetXRange(minX, maxX);
  MouseSetYRange(minY, maxY);
}

void DragRows(Region& handle, uint8_t& left, uint8_t& right, uint8_t& top, uint8_t& bottom) {
  const int16_t minX = MouseState.MinX, maxX = MouseState.MaxX;
  const int16_t minY = MouseState.MinY, maxY = MouseState.MaxY;
  const uint8_t height = static_cast<uint8_t>(bottom - top + 1);
  const int16_t px = static_cast<int16_t>(MouseState.X);
  const int16_t py = static_cast<int16_t>(MouseState.Y);
  MouseSetXRange(px, px);
  MouseSetYRange(static_cast<int16_t>(kGridTop + (py - handle.y1)),
                 static_cast<int16_t>(kGridBottom - (handle.y2 - py + 1)));
  const uint8_t oldTop = top;
  DragOutline(handle, LeftReleased);
  top = NearestCell(handle.y1 - kGridTop, kCellHeight);
  bottom = static_cast<uint8_t>(top + height - 1);
  ShiftImage(CurrentSlot, left, right, oldTop, static_cast<uint8_t>(oldTop + height - 1), 0, top - oldTop);
  RecordChange();
  handle.y1 = RowY(top);
  handle.y2 = RowY(bottom + 1);
  MouseHideIfShown();
  DrawHandle(handle);
  MouseShowIfHidden();
  MouseSetXRange(minX, maxX);
  MouseSetYRange(minY, maxY);
}

// The handles span the picture's bounding box: on entering the mode, and
// again when a shortcut (undo, redo, a shift, mirror or turn) puts another
// picture in.
void PlaceHandles(Region& horizontal, Region& vertical, uint8_t& left, uint8_t& top, uint8_t& right,
                  uint8_t& bottom) {
  FindBounds(left, top, right, bottom);
  horizontal.Init(ColumnX(left), kHandleTop, ColumnX(right + 1), kHandleBottom);
  vertical.Init(kHandleLeft, RowY(top), kHandleRight, RowY(bottom + 1));
  DrawHandle(horizontal);
  DrawHandle(vertical);
}

void ReplaceHandles(Region& horizontal, Region& vertical, uint8_t& left, uint8_t& top, uint8_t& right,
                    uint8_t& bottom) {
  MouseHideIfShown();
  horizontal.Fill();
  vertical.Fill();
  PlaceHandles(horizontal, vertical, left, top, right, bottom);
  MouseShowIfHidden();
}

}  // namespace

void FindBounds(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom) {
  left = 0;
  right = kGridSize - 1;
  top = 0;
  bottom = kGridSize - 1;
  for (uint8_t j = 0; j < kGridSize; ++j) {
    if (ColumnUsed(j)) {
      left = j;
      break;
    }
  }
  for (int j = kGridSize - 1; j >= 0; --j) {
    const auto column = static_cast<uint8_t>(j);
    if (ColumnUsed(column)) {
      right = column;
      break;
    }
  }
  for (uint8_t i = 0; i < kGridSize; ++i) {
    if (RowUsed(i)) {
      top = i;
      break;
    }
  }
  for (int i = kGridSize - 1; i >= 0; --i) {
    const auto row = static_cast<uint8_t>(i);
    if (RowUsed(row)) {
      bottom = row;
      break;
    }
  }
}

void ShiftImage(uint8_t slot, uint8_t firstColumn, uint8_t lastColumn, uint8_t firstRow, uint8_t lastRow,
                int16_t dx, int16_t dy) {
  const Region& area = Slots[slot];
  const int16_t x1 = area.x1 + firstColumn, y1 = area.y1 + firstRow;
  const int16_t x2 = area.x1 + lastColumn, y2 = area.y1 + lastRow;
  const uint16_t size = ImageSize(x1, y1, x2, y2);
  void* image = GetMem(size);
  GetImage(x1, y1, x2, y2, image);
  SetFillStyle(kSolidFill, kEmptyColour);
  Bar(area.x1, area.y1, area.x2, area.y2);
  PutImage(x1 + dx, y1 + dy, image, kCopyPut);
  ReloadGrid();
  FreeMem(image, size);
}

void MoveTool() {
  WaitMouseRelease();
  MouseHide();
  MoveButton.DrawDown();
  MouseShowIfHidden();
  DrawSunkenFrame(kGridLeft - 1, kGridBottom + 10, 342, 15);
  DrawSunkenFrame(kGridRight + 10, kGridTop - 1, 15, 302);
  uint8_t left = 0, top = 0, right = 0, bottom = 0;
  Region horizontal, vertical;
  PlaceHandles(horizontal, vertical, left, top, right, bottom);
  // Nothing but the two handles and the Move button answers while the
  // mode runs.
  for (;; EndPass()) {
    MouseRead();
    if (ShortcutKeys(EditorMode::Move)) ReplaceHandles(horizontal, vertical, left, top, right, bottom);
    KeepUnsavedWork();
    if (horizontal.Hit(1)) {
      DragColumns(horizontal, left, right, top, bottom);
    } else if (vertical.Hit(1)) {
      DragRows(vertical, left, right, top, bottom);
    }
    RefreshPreview();
    if (MoveButton.Hit(1)) break;
  }
  FillGrey(kGridLeft - 1, kGridBottom + 10, kGridRight + 1, kGridBottom + 25);
  FillGrey(kGridRight + 10, kGridTop - 1, kGridRight + 25, kGridBottom + 1);
  WaitMouseRelease();
  MouseHide();
  MoveButton.DrawUp();
  MouseShowIfHidden();
}
