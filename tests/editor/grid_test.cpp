#include "editor/grid.h"

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/palette.h"
#include "mouse/mouse_state.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"

namespace {

struct HitCase {
  uint16_t x, y;
  bool hit;
  uint8_t row, column;
};

// Each pointer position as last read, mapped to its cell or to none.
template <size_t N>
void ExpectHits(const HitCase (&cases)[N], bool (*hit)(uint8_t&, uint8_t&)) {
  for (const HitCase& c : cases) {
    MouseState.X = c.x;
    MouseState.Y = c.y;
    uint8_t row = 99, column = 99;
    ASSERT_EQ(hit(row, column), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
      EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    }
  }
}

TEST(GridHit, BordersBelongToTheCellRightOrBelow) {
  constexpr int16_t x = kGridLeft, y = kGridTop, r = kGridRight, b = kGridBottom;  // 17 x 15 cells
  const HitCase cases[] = {
      {x, y, true, 0, 0},          {x - 1, y, false, 0, 0},     {x, y - 1, false, 0, 0},
      {x + 16, y + 14, true, 0, 0}, {x + 17, y, true, 0, 1},     {x, y + 15, true, 1, 0},
      {r - 1, b - 1, true, 19, 19}, {r, y + 75, false, 0, 0},    {x + 75, b, false, 0, 0},
      {r, b, false, 0, 0},          {0, 0, false, 0, 0},         {x + 34, y + 30, true, 2, 2},
  };
  ExpectHits(cases, GridHit);
}

TEST(PaletteHit, RightAndBottomBordersPickNothing) {
  constexpr int16_t x = kPaletteLeft, y = kPaletteTop, r = kPaletteRight, b = kPaletteBottom;  // 20 x 18 cells
  const HitCase cases[] = {
      {x, y, true, 0, 0},          {x - 1, y, false, 0, 0},      {x, y - 1, false, 0, 0},
      {x + 19, y + 17, true, 0, 0}, {x + 20, y + 18, true, 1, 1}, {r - 1, b - 1, true, 3, 3},
      {r, y + 50, false, 0, 0},     {x + 60, b, false, 0, 0},
  };
  ExpectHits(cases, PaletteHit);
}

struct GridFixture : ::testing::Test {
  FreshMachine m;
  GridFixture() { PlaceGridOverSlotOne(); }
};

TEST_F(GridFixture, PaintCellWritesTheCellInteriorAndTheSlotPixel) {
  PaintCell(5, 7, 4);
  // Cell 5,7 spans x1..x1 + 17 by y1..y1 + 15; its interior lies inside its outline.
  const int16_t x1 = kGridLeft + 7 * kCellWidth, y1 = kGridTop + 5 * kCellHeight;
  EXPECT_EQ(m.Pixel(x1 + 1, y1 + 1), 4);
  EXPECT_EQ(m.Pixel(x1 + 16, y1 + 14), 4);
  EXPECT_EQ(m.Pixel(x1, y1 + 1), 0) << "outline stays";
  EXPECT_EQ(m.Pixel(x1 + 17, y1 + 14), 0) << "outline stays";
  EXPECT_EQ(m.Pixel(SlotLeft(1) + 7, SlotTop(1) + 5), 4) << "slot pixel x1 + column, y1 + row";
  EXPECT_EQ(GridCells[5][7].colour, 4);
}

TEST_F(GridFixture, ReloadGridCopiesTheSlot) {
  m.graphics.PutPixel(SlotLeft(1), SlotTop(1), 2);
  m.graphics.PutPixel(SlotLeft(1) + 19, SlotTop(1) + 19, 9);
  ReloadGrid();
  EXPECT_EQ(GridCells[0][0].colour, 2);
  EXPECT_EQ(GridCells[19][19].colour, 9);
  EXPECT_EQ(GridCells[0][1].colour, 15);
  EXPECT_EQ(m.Pixel(GridCellX(0), GridCellY(0)), 2);
  EXPECT_EQ(m.Pixel(GridCellX(19), GridCellY(19)), 9);
}

TEST_F(GridFixture, PaintIfDifferentLeavesScreenAndPointerAloneForTheSameColour) {
  MouseShow();
  const uint64_t before = m.graphics.Generation();
  PaintIfDifferent(3, 3, 15);
  EXPECT_EQ(m.graphics.Generation(), before) << "nothing drawn";
  PaintIfDifferent(3, 3, 1);
  EXPECT_EQ(GridCells[3][3].colour, 1);
  EXPECT_TRUE(m.machine.mouse().Visible()) << "shown again after painting";
}

}  // namespace
