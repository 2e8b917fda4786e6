#include "editor/tile_reshape.h"

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/grid.h"
#include "mouse/mouse_state.h"

namespace {

constexpr int kLast = kGridSize - 1;

struct Cell {
  int row;
  int column;
};

// Cell row, column of the new picture takes the colour that from(row,
// column) had in the old one. What the slots showed before is recorded
// first, so the reshape is a step of its own.
template <typename From>
void Reshape(From from) {
  RecordChange();
  uint8_t old[kGridSize][kGridSize];
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) old[i][j] = GridCells[i][j].colour;
  }
  MouseHideIfShown();
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      const Cell source = from(i, j);
      PaintCell(static_cast<uint8_t>(i), static_cast<uint8_t>(j), old[source.row][source.column]);
    }
  }
  RecordChange();
  MouseShowIfHidden();
}

int Wrapped(int index) { return (index + kGridSize) % kGridSize; }

}  // namespace

void ShiftTileWrapped(int8_t dx, int8_t dy) {
  Reshape([dx, dy](int i, int j) { return Cell{Wrapped(i - dy), Wrapped(j - dx)}; });
}

void MirrorTileLeftRight() {
  Reshape([](int i, int j) { return Cell{i, kLast - j}; });
}

void MirrorTileTopBottom() {
  Reshape([](int i, int j) { return Cell{kLast - i, j}; });
}

// The top row becomes the right-hand column.
void TurnTileClockwise() {
  Reshape([](int i, int j) { return Cell{kLast - j, i}; });
}

void TurnTileAnticlockwise() {
  Reshape([](int i, int j) { return Cell{j, kLast - i}; });
}
