#include "editor/grid.h"

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/palette.h"
#include "mouse/mouse_state.h"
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
  const HitCase cases[] = {
      {25, 25, true, 0, 0},    {24, 25, false, 0, 0},   {25, 24, false, 0, 0},   {41, 39, true, 0, 0},
      {42, 25, true, 0, 1},    {25, 40, true, 1, 0},    {364, 324, true, 19, 19}, {365, 100, false, 0, 0},
      {100, 325, false, 0, 0}, {365, 325, false, 0, 0}, {0, 0, false, 0, 0},     {59, 55, true, 2, 2},
  };
  ExpectHits(cases, GridHit);
}

TEST(PaletteHit, RightAndBottomBordersPickNothing) {
  const HitCase cases[] = {
      {440, 150, true, 0, 0}, {439, 150, false, 0, 0}, {440, 149, false, 0, 0}, {459, 167, true, 0, 0},
      {460, 168, true, 1, 1}, {519, 221, true, 3, 3},  {520, 200, false, 0, 0}, {500, 222, false, 0, 0},
  };
  ExpectHits(cases, PaletteHit);
}

struct GridFixture : ::testing::Test {
  FreshMachine m;
  GridFixture() {
    Slots[1].Init(500, 300, 519, 319);
    BuildGrid(25, 25, 17, 15);
  }
};

TEST_F(GridFixture, PaintCellWritesTheCellInteriorAndTheSlotPixel) {
  PaintCell(5, 7, 4);
  // Cell 5,7 spans 144..161 x 100..115; its interior is 145..160 x 101..114.
  EXPECT_EQ(m.Pixel(145, 101), 4);
  EXPECT_EQ(m.Pixel(160, 114), 4);
  EXPECT_EQ(m.Pixel(144, 101), 0) << "outline stays";
  EXPECT_EQ(m.Pixel(161, 114), 0) << "outline stays";
  EXPECT_EQ(m.Pixel(507, 305), 4) << "slot pixel x1 + column, y1 + row";
  EXPECT_EQ(GridCells[5][7].colour, 4);
}

TEST_F(GridFixture, ReloadGridCopiesTheSlot) {
  m.graphics.PutPixel(500, 300, 2);
  m.graphics.PutPixel(519, 319, 9);
  ReloadGrid();
  EXPECT_EQ(GridCells[0][0].colour, 2);
  EXPECT_EQ(GridCells[19][19].colour, 9);
  EXPECT_EQ(GridCells[0][1].colour, 15);
  EXPECT_EQ(m.Pixel(30, 30), 2);
  EXPECT_EQ(m.Pixel(360, 320), 9);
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
