#include "editor/move_tool.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "screen/graph.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"

namespace {

struct Cell {
  uint8_t row, column, colour;
};

// Slot 1 on a red surround, the grid built over it.
struct MoveFixture : ::testing::Test {
  FreshMachine m;
  const int16_t x1 = SlotLeft(1), y1 = SlotTop(1);
  MoveFixture() {
    SetFillStyle(kSolidFill, 4);
    Bar(x1 - 1, y1 - 1, x1 + kGridSize, y1 + kGridSize);
    PlaceGridOverSlotOne();
  }
  void Paint(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) PaintCell(c.row, c.column, c.colour);
  }
};

TEST_F(MoveFixture, FindBoundsEnclosesEveryColouredCell) {
  struct Case {
    std::vector<Cell> cells;
    uint8_t left, top, right, bottom;
  };
  const Case cases[] = {
      {{}, 0, 0, 19, 19},
      {{{5, 7, 0}}, 7, 5, 7, 5},
      {{{2, 3, 1}, {9, 12, 14}, {4, 1, 8}}, 1, 2, 12, 9},
      {{{0, 19, 0}, {19, 0, 0}}, 0, 0, 19, 19},
      {{{19, 19, 7}}, 19, 19, 19, 19},
  };
  for (const Case& c : cases) {
    BuildGrid(kGridLeft, kGridTop, kCellWidth, kCellHeight);
    Paint(c.cells);
    uint8_t left = 99, top = 99, right = 99, bottom = 99;
    FindBounds(left, top, right, bottom);
    EXPECT_EQ(left, c.left) << c.cells.size() << " cells";
    EXPECT_EQ(top, c.top) << c.cells.size() << " cells";
    EXPECT_EQ(right, c.right) << c.cells.size() << " cells";
    EXPECT_EQ(bottom, c.bottom) << c.cells.size() << " cells";
  }
}

TEST_F(MoveFixture, ShiftImageMovesTheBoxAndLeavesWhiteElsewhere) {
  struct Case {
    std::vector<Cell> cells;
    int16_t dx, dy;
  };
  const Case cases[] = {
      {{{5, 7, 0}}, 2, 0},
      {{{2, 3, 1}, {2, 4, 12}, {4, 3, 0}}, -3, 0},
      {{{2, 3, 1}, {2, 4, 12}, {4, 3, 0}}, 0, 15},
      {{{10, 10, 2}, {11, 12, 5}}, 7, -10},
      {{{0, 0, 0}, {19, 19, 3}}, 0, 0},
      {{{6, 6, 9}}, 0, 0},
  };
  const uint32_t base = m.machine.heap().Used();
  for (const Case& c : cases) {
    BuildGrid(kGridLeft, kGridTop, kCellWidth, kCellHeight);
    Paint(c.cells);
    uint8_t left = 0, top = 0, right = 0, bottom = 0;
    FindBounds(left, top, right, bottom);
    ShiftImage(1, left, right, top, bottom, c.dx, c.dy);

    uint8_t expected[kGridSize][kGridSize];
    for (auto& row : expected) for (uint8_t& colour : row) colour = kEmptyColour;
    for (const Cell& cell : c.cells) expected[cell.row + c.dy][cell.column + c.dx] = cell.colour;
    for (int i = 0; i < kGridSize; ++i) {
      for (int j = 0; j < kGridSize; ++j) {
        ASSERT_EQ(m.Pixel(x1 + j, y1 + i), expected[i][j]) << "shift " << c.dx << "," << c.dy << " at " << i << "," << j;
      }
    }
    ExpectGridMatchesSlot();
    for (int16_t k = -1; k <= kGridSize; ++k) {
      EXPECT_EQ(m.Pixel(x1 + k, y1 - 1), 4) << "the surround above stays";
      EXPECT_EQ(m.Pixel(x1 + k, y1 + kGridSize), 4) << "the surround below stays";
      EXPECT_EQ(m.Pixel(x1 - 1, y1 + k), 4) << "the surround left stays";
      EXPECT_EQ(m.Pixel(x1 + kGridSize, y1 + k), 4) << "the surround right stays";
    }
    EXPECT_EQ(m.machine.heap().Used(), base) << "the image buffer is released";
  }
}

}  // namespace
