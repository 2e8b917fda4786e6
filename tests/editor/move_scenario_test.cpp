#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_state.h"
#include "mouse/mouse_state.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;

// Press on a handle, move the pointer there, rest, release.
void Drag(platform::ScriptedHost& host, int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
  host.Move(fromX, fromY).Press(Button::Left).Wait(10).Move(toX, toY).Wait(10).Release(Button::Left).Wait(10);
}

// The non-white cells of the grid, which must match the slot.
std::vector<std::pair<int, int>> ColouredCells() {
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      if (GridCells[i][j].colour != kEmptyColour) cells.emplace_back(i, j);
    }
  }
  return cells;
}

// The handles, as drawn: white left and top edges, dark grey right and
// bottom ones.
void ExpectHorizontalHandle(FreshMachine& m, int left, int right) {
  const int x1 = kGridLeft + kCellWidth * left, x2 = kGridLeft + kCellWidth * (right + 1);
  EXPECT_EQ(m.Pixel(x1, kHorizontalHandleY), 15) << "left edge at column " << left;
  EXPECT_EQ(m.Pixel(x1 + 3, kHandleTop), 15);
  EXPECT_EQ(m.Pixel(x2, kHorizontalHandleY), 8) << "right edge at column " << right;
  EXPECT_EQ(m.Pixel(x2 - 3, kHandleBottom), 8);
  if (left > 0) {
    EXPECT_EQ(m.Pixel(x1 - 1, kHorizontalHandleY), 7) << "nothing left of the handle";
  }
  if (right < 19) {
    EXPECT_EQ(m.Pixel(x2 + 1, kHorizontalHandleY), 7) << "nothing right of the handle";
  }
}

void ExpectVerticalHandle(FreshMachine& m, int top, int bottom) {
  const int y1 = kGridTop + kCellHeight * top, y2 = kGridTop + kCellHeight * (bottom + 1);
  EXPECT_EQ(m.Pixel(kVerticalHandleX, y1), 15) << "top edge at row " << top;
  EXPECT_EQ(m.Pixel(kHandleLeft, y1 + 3), 15);
  EXPECT_EQ(m.Pixel(kVerticalHandleX, y2), 8) << "bottom edge at row " << bottom;
  EXPECT_EQ(m.Pixel(kHandleRight, y2 - 3), 8);
  if (top > 0) {
    EXPECT_EQ(m.Pixel(kVerticalHandleX, y1 - 1), 7) << "nothing above the handle";
  }
  if (bottom < 19) {
    EXPECT_EQ(m.Pixel(kVerticalHandleX, y2 + 1), 7) << "nothing below the handle";
  }
}

// After a drag the pointer has its full range back and follows the user.
void ExpectRangesRestored(FreshMachine& m) {
  EXPECT_EQ(MouseState.MinX, 0);
  EXPECT_EQ(MouseState.MaxX, 640);
  EXPECT_EQ(MouseState.MinY, 0);
  EXPECT_EQ(MouseState.MaxY, 480);
  EXPECT_EQ(m.machine.mouse().X(), 300);
  EXPECT_EQ(m.machine.mouse().Y(), 200);
}

// One black cell at row 5, column 7; its handles span x 144..161 and
// y 100..115. One drag, then the cell's new place.
TEST(MoveScenario, OneDragMovesTheCellToTheNearestWholeCell) {
  struct Case {
    const char* what;
    int16_t fromX, fromY, toX, toY;
    int row, column;
  };
  const Case cases[] = {
      {"40 right: left edge 184, 9.35", 150, kHorizontalHandleY, 190, kHorizontalHandleY, 5, 9},
      {"43 right: left edge 187, 9.53", 150, kHorizontalHandleY, 193, kHorizontalHandleY, 5, 10},
      {"8 right, less than half", 150, kHorizontalHandleY, 158, kHorizontalHandleY, 5, 7},
      {"8 left, less than half", 150, kHorizontalHandleY, 142, kHorizontalHandleY, 5, 7},
      {"back where it began", 150, kHorizontalHandleY, 150, kHorizontalHandleY, 5, 7},
      {"sideways only, the pointer held on the row", 150, kHorizontalHandleY, 190, 20, 5, 9},
      {"as far right as it goes", 150, kHorizontalHandleY, 639, kHorizontalHandleY, 5, 19},
      {"as far left as it goes", 150, kHorizontalHandleY, 0, kHorizontalHandleY, 5, 0},
      {"30 down: two rows", kVerticalHandleX, 107, kVerticalHandleX, 137, 7, 7},
      {"7 up, less than half", kVerticalHandleX, 107, kVerticalHandleX, 100, 5, 7},
      {"up and down only, the pointer held on the column", kVerticalHandleX, 107, 20, 137, 7, 7},
      {"as far down as it goes", kVerticalHandleX, 107, kVerticalHandleX, 479, 19, 7},
      {"as far up as it goes", kVerticalHandleX, 107, kVerticalHandleX, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine m(false);
    auto& host = m.host;
    host.Wait(5).Click(GridCellX(7), GridCellY(5)).Wait(5);
    host.Click(ToolX(Tool::Move), kToolY).Wait(5).Check([&] {
      ExpectHorizontalHandle(m, 7, 7);
      ExpectVerticalHandle(m, 5, 5);
    });
    Drag(host, c.fromX, c.fromY, c.toX, c.toY);
    host.Move(300, 200).Wait(5).Check([&] {
      const std::vector<std::pair<int, int>> expected = {{c.row, c.column}};
      EXPECT_EQ(ColouredCells(), expected);
      EXPECT_EQ(GridCells[c.row][c.column].colour, 0);
      ExpectGridMatchesSlot();
      ExpectHorizontalHandle(m, c.column, c.column);
      ExpectVerticalHandle(m, c.row, c.row);
      ExpectRangesRestored(m);
    });
    host.Click(ToolX(Tool::Move), kToolY).Wait(5).Close();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(host.ScriptDone());
  }
}

// A handle over the whole grid leaves the pointer no room: the range the
// tool asks for has its minimum one above its maximum. The driver takes it
// the other way round, so the pointer may still move one pixel back; that
// rounds to no move at all.
TEST(MoveScenario, AHandleOverTheWholeGridMovesNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {"all white", {}},
      {"corner to corner", {{0, 0}, {19, 19}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine m(false);
    auto& host = m.host;
    host.Wait(5);
    for (const auto& [row, column] : c.cells) host.Click(GridCellX(column), GridCellY(row)).Wait(5);
    host.Click(ToolX(Tool::Move), kToolY).Wait(5);
    host.Move(200, kHorizontalHandleY).Press(Button::Left).Wait(10).Move(0, 0).Wait(10).Check([&] {
      EXPECT_EQ(m.machine.mouse().X(), 199);
      EXPECT_EQ(m.machine.mouse().Y(), kHorizontalHandleY);
    });
    host.Move(639, 479).Wait(10).Check([&] { EXPECT_EQ(m.machine.mouse().X(), 200); });
    host.Move(0, 479).Wait(10).Release(Button::Left).Wait(10);
    host.Move(kVerticalHandleX, 175).Press(Button::Left).Wait(10).Move(0, 0).Wait(10).Check([&] {
      EXPECT_EQ(m.machine.mouse().X(), kVerticalHandleX);
      EXPECT_EQ(m.machine.mouse().Y(), 174);
    });
    host.Move(639, 479).Wait(10).Release(Button::Left).Wait(10);
    host.Move(300, 200).Wait(5).Check([&] {
      EXPECT_EQ(ColouredCells(), c.cells);
      ExpectGridMatchesSlot();
      ExpectHorizontalHandle(m, 0, 19);
      ExpectVerticalHandle(m, 0, 19);
      ExpectRangesRestored(m);
    });
    host.Click(ToolX(Tool::Move), kToolY).Wait(5).Close();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(host.ScriptDone());
  }
}

// The driver's reset answers with the centre whatever the host pointer
// does then, so the range remembered and restored after a drag is the
// whole screen even when the host pointer stood near a corner at start.
TEST(MoveScenario, AfterADragThePointerReachesTheWholeScreenWhereverItStarted) {
  // The host pointer's place arrives as the window opens: whichever of the
  // start-up's reads it meets, the resets among them included.
  for (uint32_t arrivesMs = 0; arrivesMs <= 8; ++arrivesMs) {
    SCOPED_TRACE(arrivesMs);
    FreshMachine m(false);
    auto& host = m.host;
    host.Wait(arrivesMs).Move(100, 100).Wait(5).Check([&] {
      EXPECT_EQ(MouseState.MaxX, 640);
      EXPECT_EQ(MouseState.MaxY, 480);
    });
    host.Click(ToolX(Tool::Move), kToolY).Wait(5);
    Drag(host, 200, kHorizontalHandleY, 230, kHorizontalHandleY);
    host.Move(300, 200).Wait(5).Check([&] { ExpectRangesRestored(m); });
    host.Click(ToolX(Tool::Move), kToolY).Wait(5);
    host.Click(ToolX(Tool::Quit), kToolY);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(QuitRequested) << "Quit was in reach";
  }
}

TEST(MoveScenario, DragsAddUpAndTheModeEndsOnTheMoveButton) {
  FreshMachine m(false);
  auto& host = m.host;
  std::vector<uint8_t> buttonBefore;
  const auto buttonPixels = [&] {
    std::vector<uint8_t> pixels;
    for (int16_t y = MoveButton.y1; y <= MoveButton.y2; ++y) {
      for (int16_t x = MoveButton.x1; x <= MoveButton.x2; ++x) pixels.push_back(m.Pixel(x, y));
    }
    return pixels;
  };

  // Black at row 5, column 7, light red at row 6, column 8.
  host.Wait(5).Click(GridCellX(7), GridCellY(5)).Wait(5);
  host.Click(PaletteCellX(3), PaletteCellY(1)).Wait(5).Click(GridCellX(8), GridCellY(6)).Wait(5).Check([&] {
    buttonBefore = buttonPixels();
  });

  host.Click(ToolX(Tool::Move), kToolY).Wait(5).Check([&] {
    EXPECT_EQ(MoveButton.raised, 0) << "pressed while the mode runs";
    EXPECT_EQ(m.Pixel(24, 335), 8) << "strip below the grid";
    EXPECT_EQ(m.Pixel(366, 350), 15);
    EXPECT_EQ(m.Pixel(375, 24), 8) << "strip right of the grid";
    EXPECT_EQ(m.Pixel(390, 326), 15);
    ExpectHorizontalHandle(m, 7, 8);
    ExpectVerticalHandle(m, 5, 6);
  });

  // Painting, picking and the right button do nothing in the mode.
  host.Click(GridCellX(12), GridCellY(12)).Wait(5);
  host.Click(PaletteCellX(0), PaletteCellY(0)).Wait(5);
  host.Click(GridCellX(13), GridCellY(13), Button::Right).Wait(5).Check([&] {
    EXPECT_EQ(LeftColour, 12);
    EXPECT_EQ(GridCells[12][12].colour, 15);
    EXPECT_EQ(GridCells[13][13].colour, 15);
  });

  // 45 pixels down is three rows; then 34 pixels right is two columns.
  Drag(host, kVerticalHandleX, 110, kVerticalHandleX, 155);
  host.Wait(5).Check([&] {
    EXPECT_EQ(GridCells[8][7].colour, 0);
    EXPECT_EQ(GridCells[9][8].colour, 12);
    EXPECT_EQ(ColouredCells().size(), 2u);
    ExpectHorizontalHandle(m, 7, 8);
    ExpectVerticalHandle(m, 8, 9);
  });
  Drag(host, 150, kHorizontalHandleY, 184, kHorizontalHandleY);
  host.Wait(5).Check([&] {
    EXPECT_EQ(GridCells[8][9].colour, 0);
    EXPECT_EQ(GridCells[9][10].colour, 12);
    EXPECT_EQ(ColouredCells().size(), 2u);
    ExpectGridMatchesSlot();
    ExpectHorizontalHandle(m, 9, 10);
    ExpectVerticalHandle(m, 8, 9);
  });

  host.Click(ToolX(Tool::Move), kToolY).Wait(5).Check([&] {
    for (int16_t y = 335; y <= 350; ++y) {
      for (int16_t x = 24; x <= 366; ++x) ASSERT_EQ(m.Pixel(x, y), 7) << x << "," << y;
    }
    for (int16_t y = 24; y <= 326; ++y) {
      for (int16_t x = 375; x <= 390; ++x) ASSERT_EQ(m.Pixel(x, y), 7) << x << "," << y;
    }
    EXPECT_EQ(MoveButton.raised, 1);
    EXPECT_EQ(buttonPixels(), buttonBefore) << "the button is raised again";
    EXPECT_EQ(GridCells[8][9].colour, 0) << "the picture stays moved";
    EXPECT_EQ(GridCells[9][10].colour, 12);
    ExpectGridMatchesSlot();
    EXPECT_TRUE(m.machine.mouse().Visible());
  });
  host.Click(GridCellX(0), GridCellY(0)).Wait(5).Check([&] {
    EXPECT_EQ(GridCells[0][0].colour, 12) << "the command loop paints again";
  });
  host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host.ScriptDone());
}

}  // namespace
