#include <gtest/gtest.h>

#include "mouse/mouse_state.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;

uint8_t IndicatorLeft(FreshMachine& m) { return m.Pixel(IndicatorFieldX(true), kIndicatorFieldY); }
uint8_t IndicatorRight(FreshMachine& m) { return m.Pixel(IndicatorFieldX(false), kIndicatorFieldY); }

TEST(PaintingScenario, BothButtonsPaintAndPickTheirOwnColours) {
  FreshMachine m(false);
  auto& host = m.host;
  const auto cell = [&](int row, int column) { return m.Pixel(GridCellX(column), GridCellY(row)); };

  host.Wait(5).Check([&] {
    EXPECT_EQ(LeftColour, 0);
    EXPECT_EQ(RightColour, 15);
    EXPECT_EQ(IndicatorLeft(m), 0);
    EXPECT_EQ(IndicatorRight(m), 15);
    EXPECT_EQ(cell(0, 0), 15);
    EXPECT_EQ(m.Pixel(SlotLeft(1), SlotTop(1)), 15) << "slot 1 is white";
    EXPECT_TRUE(m.machine.mouse().Visible());
  });

  host.Click(GridCellX(3), GridCellY(2)).Wait(5).Check([&] {
    EXPECT_EQ(cell(2, 3), 0) << "left paints black";
    EXPECT_EQ(m.Pixel(SlotLeft(1) + 3, SlotTop(1) + 2), 0);
    ExpectGridMatchesSlot();
  });

  // A drag paints every cell the pointer rests on for a pass of the loop;
  // a pass reads the mouse once and again for each tool button.
  host.Move(GridCellX(0), GridCellY(4)).Press(Button::Left);
  for (int column = 1; column <= 5; ++column) host.Wait(10).Move(GridCellX(column), GridCellY(4));
  host.Wait(10).Release(Button::Left).Wait(5).Check([&] {
    for (int column = 0; column <= 5; ++column) EXPECT_EQ(cell(4, column), 0) << column;
    EXPECT_EQ(cell(4, 6), 15);
    ExpectGridMatchesSlot();
  });

  host.Click(PaletteCellX(3), PaletteCellY(1)).Wait(5).Check([&] {
    EXPECT_EQ(LeftColour, 12) << "light red for the left button";
    EXPECT_EQ(IndicatorLeft(m), 12);
    EXPECT_EQ(IndicatorRight(m), 15) << "the right button's colour stays";
    EXPECT_EQ(cell(2, 3), 0) << "picking leaves the grid alone";
  });

  host.Click(PaletteCellX(0), PaletteCellY(2), Button::Right).Wait(5);
  host.Click(GridCellX(10), GridCellY(10), Button::Right).Wait(5);
  host.Click(GridCellX(11), GridCellY(10)).Wait(5).Check([&] {
    EXPECT_EQ(RightColour, 1);
    EXPECT_EQ(IndicatorLeft(m), 12);
    EXPECT_EQ(IndicatorRight(m), 1);
    EXPECT_EQ(cell(10, 10), 1) << "right paints blue";
    EXPECT_EQ(cell(10, 11), 12) << "left paints light red";
    ExpectGridMatchesSlot();
  });

  // Both buttons held over the grid and the palette do nothing. The left
  // press is held until the pass it starts has made all its tests, each of
  // which reads the mouse afresh.
  host.Move(400, 400).Press(Button::Left).Wait(20).Press(Button::Right).Wait(20);
  host.Move(GridCellX(12), GridCellY(12)).Wait(10).Move(PaletteCellX(0), PaletteCellY(0)).Wait(10);
  host.Move(400, 400).Wait(2).Release(Button::Left).Release(Button::Right).Wait(5).Check([&] {
    EXPECT_EQ(cell(12, 12), 15);
    EXPECT_EQ(LeftColour, 12);
    EXPECT_EQ(RightColour, 1);
    ExpectGridMatchesSlot();
  });

  // Right over the right grid border and left over the palette's bottom
  // border reach nothing.
  host.Click(365, GridCellY(3), Button::Right).Click(PaletteCellX(1), 222).Wait(5).Check([&] {
    EXPECT_EQ(LeftColour, 12);
    ExpectGridMatchesSlot();
  });

  host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host.ScriptDone());
}

// Both buttons pressed at once, and released at once, do nothing wherever
// they are: in one instant, as the window gives them (a motion before each
// change) or a few milliseconds apart.
TEST(PaintingScenario, BothButtonsPressedTogetherDoNothing) {
  using Script = void (*)(platform::ScriptedHost&, int16_t, int16_t);
  struct Case {
    const char* what;
    Script both;
  };
  const Case cases[] = {
      {"one instant",
       [](platform::ScriptedHost& host, int16_t x, int16_t y) {
         host.Move(x, y).Press(Button::Left).Press(Button::Right).Wait(50);
         host.Release(Button::Right).Release(Button::Left);
       }},
      {"as the window gives them",
       [](platform::ScriptedHost& host, int16_t x, int16_t y) {
         host.Move(x, y).Press(Button::Right).Move(x, y).Press(Button::Left).Wait(50);
         host.Move(x, y).Release(Button::Left).Move(x, y).Release(Button::Right);
       }},
      {"3 ms apart",
       [](platform::ScriptedHost& host, int16_t x, int16_t y) {
         host.Move(x, y).Press(Button::Left).Wait(3).Press(Button::Right).Wait(50);
         host.Release(Button::Left).Wait(3).Release(Button::Right);
       }},
      {"a tap of both",
       [](platform::ScriptedHost& host, int16_t x, int16_t y) {
         host.Move(x, y).Press(Button::Left).Press(Button::Right).Release(Button::Left).Release(Button::Right);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine m(false);
    m.host.Wait(5);
    c.both(m.host, PaletteCellX(3), PaletteCellY(1));
    c.both(m.host, GridCellX(4), GridCellY(4));
    c.both(m.host, SlotX(2), SlotY(2));
    m.host.Wait(100).Check([&] {
      EXPECT_EQ(LeftColour, 0);
      EXPECT_EQ(RightColour, 15);
      EXPECT_EQ(IndicatorLeft(m), 0);
      EXPECT_EQ(IndicatorRight(m), 15);
      EXPECT_EQ(GridCells[4][4].colour, 15) << "the cell is not painted";
      EXPECT_EQ(CurrentSlot, 1) << "no slot chosen";
    });
    m.host.Close();
    EXPECT_EQ(RunProgram(), 0);
  }
}

TEST(PaintingScenario, WithoutAScreenTheFirstDrawingEndsTheProgram) {
  platform::ScriptedHost host(false);
  platform::Machine machine(host);
  platform::UseMachine(&machine);
  host.Wait(5);  // the mouse is read once before graphics start
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "BGI Error: Graphics not initialized (use InitGraph)\n");
  platform::UseMachine(nullptr);
}

}  // namespace
