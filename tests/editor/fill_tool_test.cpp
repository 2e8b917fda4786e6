#include "editor/fill_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;

constexpr uint8_t kRed = 4;
constexpr uint8_t kGreen = 2;

TEST(FloodFill, SameColourOtherTargetOrOutsideTheGridDrawsNothing) {
  FreshMachine m;
  PlaceGridOverSlotOne();
  const uint64_t before = m.graphics.Generation();
  FloodFill(3, 3, 15, 15);
  FloodFill(3, 3, 0, kRed);
  FloodFill(-1, 0, 15, kRed);
  FloodFill(0, -1, 15, kRed);
  FloodFill(20, 5, 15, kRed);
  FloodFill(5, 20, 15, kRed);
  EXPECT_EQ(m.graphics.Generation(), before);
}

// A grid picture: "." white, "X" black, "*" white that the fill turns red.
// Rows not given are all of the last given row's kind.
struct FillCase {
  const char* what;
  std::vector<std::string> rows;
  int startRow, startColumn;
};

char At(const FillCase& c, size_t i, size_t j) {
  const std::string& row = c.rows[std::min(i, c.rows.size() - 1)];
  return row[j];
}

const std::string kWhite(20, '.');
const std::string kFilled(20, '*');

const FillCase kFillCases[] = {
    {"a closed outline stops the fill",
     {kWhite, kWhite, "...XXXXXXXX.........", "...X******X.........", "...X******X.........",
      "...X******X.........", "...XXXXXXXX.........", kWhite},
     4, 5},
    {"a gap of one cell lets it through",
     {kFilled, kFilled, "***XXXXXXXX*********", "***X******X*********", "***X******X*********",
      "***X******X*********", "***XXX*XXXX*********", kFilled},
     4, 5},
    // Neighbours share a side, so cells that touch only at their corners
    // still close the outline.
    {"an outline touching only at corners holds it",
     {kWhite, "........X...........", ".......X*X..........", "......X***X.........", ".......X*X..........",
      "........X...........", kWhite},
     3, 8},
    {"the border cells fill without leaking",
     {kFilled, "*XXXXXXXXXXXXXXXXXX*", "*X................X*", "*X................X*", "*X................X*",
      "*X................X*", "*X................X*", "*X................X*", "*X................X*",
      "*X................X*", "*X................X*", "*X................X*", "*X................X*",
      "*X................X*", "*X................X*", "*X................X*", "*X................X*",
      "*X................X*", "*XXXXXXXXXXXXXXXXXX*", kFilled},
     19, 19},
    {"a uniform tile fills all 400 cells", {kFilled}, 7, 13},
};

TEST(FillScenario, FloodsTheAreaAroundTheClickedCell) {
  FreshMachine m(false);
  auto& host = m.host;
  host.Wait(5).Click(PaletteCellX(2), PaletteCellY(2)).Wait(5);  // red for the left button
  for (const FillCase& c : kFillCases) {
    host.Check([&] {
      for (uint8_t i = 0; i < kGridSize; ++i) {
        for (uint8_t j = 0; j < kGridSize; ++j) PaintCell(i, j, At(c, i, j) == 'X' ? 0 : 15);
      }
    });
    host.Click(ToolX(Tool::Fill), kToolY).Wait(5).Check([&] {
      EXPECT_EQ(m.Pixel(FillButton.x1 + 1, FillButton.y1 + 1), 8) << "Fill shown pressed";
    });
    host.Click(GridCellX(c.startColumn), GridCellY(c.startRow)).Wait(5).Check([&] {
      for (size_t i = 0; i < kGridSize; ++i) {
        for (size_t j = 0; j < kGridSize; ++j) {
          const char kind = At(c, i, j);
          const uint8_t expected = kind == 'X' ? 0 : kind == '*' ? kRed : 15;
          ASSERT_EQ(GridCells[i][j].colour, expected) << c.what << ": cell " << i << "," << j;
        }
      }
      ExpectGridMatchesSlot();
    });
    host.Click(ToolX(Tool::Fill), kToolY).Wait(5).Check([&] {
      EXPECT_EQ(m.Pixel(FillButton.x1 + 1, FillButton.y1 + 1), 15) << "Fill raised again";
    });
  }
  host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host.ScriptDone());
}

TEST(FillScenario, OnlyTheGridThePaletteAndTheFillButtonAnswer) {
  FreshMachine m(false);
  auto& host = m.host;
  const auto cell = [](int i, int j) { return GridCells[i][j].colour; };
  uint64_t generation = 0;
  host.Wait(5).Check([&] {
    for (uint8_t i = 0; i < kGridSize; ++i) PaintCell(i, 10, 0);  // a wall down column 10
  });
  host.Click(ToolX(Tool::Fill), kToolY).Wait(5);
  host.Click(PaletteCellX(2), PaletteCellY(2)).Wait(5).Check([&] {
    EXPECT_EQ(LeftColour, kRed);
    EXPECT_EQ(m.Pixel(FillButton.x1 + 1, FillButton.y1 + 1), 8) << "still in fill mode";
  });

  // Pressed left of the wall, released right of it: the fill starts where
  // the button went down.
  host.Move(GridCellX(3), GridCellY(5)).Press(Button::Left).Wait(10);
  host.Move(GridCellX(15), GridCellY(5)).Wait(10).Release(Button::Left).Wait(5).Check([&] {
    EXPECT_EQ(cell(0, 0), kRed);
    EXPECT_EQ(cell(19, 9), kRed);
    EXPECT_EQ(cell(5, 15), 15);
    ExpectGridMatchesSlot();
  });
  host.Click(PaletteCellX(0), PaletteCellY(1), Button::Right).Wait(5);
  host.Click(GridCellX(15), GridCellY(5), Button::Right).Wait(5).Check([&] {
    EXPECT_EQ(RightColour, kGreen);
    EXPECT_EQ(cell(0, 19), kGreen);
    EXPECT_EQ(cell(0, 0), kRed);
    generation = m.graphics.Generation();
  });

  host.Click(ToolX(Tool::Clear), kToolY).Wait(5);
  host.Click(ToolX(Tool::Move), kToolY).Wait(5);
  host.Click(SlotX(4), SlotY(4)).Wait(5);
  host.Click(SlotX(6), SlotY(6), Button::Right).Wait(5);
  host.Click(ToolX(Tool::Quit), kToolY).Wait(5).Check([&] {
    EXPECT_EQ(m.graphics.Generation(), generation) << "nothing drawn";
    EXPECT_EQ(CurrentSlot, 1);
    EXPECT_FALSE(QuitRequested);
  });

  host.Click(ToolX(Tool::Fill), kToolY).Wait(5).Check([&] { EXPECT_EQ(m.Pixel(FillButton.x1 + 1, FillButton.y1 + 1), 15); });
  host.Click(GridCellX(15), GridCellY(0)).Wait(5).Check([&] {
    EXPECT_EQ(cell(0, 15), kRed) << "plain painting again";
    EXPECT_EQ(cell(1, 15), kGreen);
  });
  host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host.ScriptDone());
}

}  // namespace
