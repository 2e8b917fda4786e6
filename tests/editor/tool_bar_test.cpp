#include "editor/tool_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "mouse/mouse_state.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;

// Each button's left edge from the first one's, and its bottom edge from
// the bar's top: the shipped sprites are 20 x 20, their padding differs.
struct ButtonPlace {
  const char* name;
  const IconButton& button;
  int16_t left, bottom;
};

TEST(ToolBar, SixButtonsLeftToRightTenPixelsApart) {
  FreshMachine m;
  TempDrive dir;  // empty: the built-in sprites
  BuildToolBar();
  const ButtonPlace places[] = {
      {"Quit", QuitButton, 0, 28},   {"Load", LoadButton, 38, 30},  {"Clear", ClearButton, 76, 28},
      {"Fill", FillButton, 114, 28}, {"Move", MoveButton, 152, 30}, {"Save", SaveButton, 190, 32},
  };
  for (const ButtonPlace& p : places) {
    EXPECT_EQ(p.button.x1, kFirstToolLeft + p.left) << p.name;
    EXPECT_EQ(p.button.x2, p.button.x1 + kShippedToolSpan) << p.name;
    EXPECT_EQ(p.button.y1, kToolBarTop) << p.name;
    EXPECT_EQ(p.button.y2, kToolBarTop + p.bottom) << p.name;
    EXPECT_EQ(m.Pixel(p.button.x1 + 1, kToolBarTop + 1), 15) << p.name << " drawn raised";
  }
  EXPECT_EQ(CurrentFileName.str(), "NO_NAME");
  EXPECT_GT(MarkSprite.lastColumn, 0) << "the shipped mark, read before the bar";
  EXPECT_EQ(m.Pixel(31, 371), 7) << "the bar's panel";
}

TEST(ToolBar, ABrokenSpriteFileGivesASmallButtonAndTheRestMoveUp) {
  FreshMachine m;
  TempDrive dir;
  dir.MakeFile("LOAD.SPR", "no number\r\n");
  BuildToolBar();
  EXPECT_EQ(LoadButton.x1, QuitButton.x2 + kToolGap);
  EXPECT_EQ(LoadButton.x2, LoadButton.x1 + 9) << "one cell and pads 2: 10 wide";
  EXPECT_EQ(LoadButton.y2, kToolBarTop + 11) << "pads 3: 12 high";
  EXPECT_EQ(ClearButton.x1, LoadButton.x2 + kToolGap);
  EXPECT_EQ(SaveButton.x2, kFirstToolLeft + 190 + kShippedToolSpan - 19) << "the rest 19 pixels further left";
}

// Paints tile 1 through the grid, then clears it while tile 2 keeps its
// picture; a right click on a tool button does nothing.
TEST(ToolBarScenario, ClearEmptiesOnlyTheCurrentTile) {
  FreshMachine m(false);
  auto& host = m.host;
  host.Wait(5).Check([&] {
    m.graphics.SetPixel(SlotLeft(2), SlotTop(2), 2);  // a picture in slot 2
    m.graphics.SetPixel(SlotLeft(2) + 19, SlotTop(2) + 19, 2);
  });
  host.Click(GridCellX(0), GridCellY(0)).Click(GridCellX(19), GridCellY(19));
  host.Click(PaletteCellX(2), PaletteCellY(2), Button::Right).Wait(5);
  host.Click(ToolX(Tool::Clear), kToolY, Button::Right).Wait(5).Check([&] {
    EXPECT_EQ(GridCells[0][0].colour, 0) << "a right click on Clear clears nothing";
    EXPECT_EQ(m.Pixel(SlotLeft(1), SlotTop(1)), 0);
  });
  host.Click(ToolX(Tool::Clear), kToolY).Wait(5).Check([&] {
    for (int i = 0; i < kGridSize; ++i) {
      for (int j = 0; j < kGridSize; ++j) ASSERT_EQ(GridCells[i][j].colour, 15) << i << "," << j;
    }
    ExpectGridMatchesSlot();
    EXPECT_EQ(m.Pixel(SlotLeft(2), SlotTop(2)), 2) << "slot 2 keeps its picture";
    EXPECT_EQ(m.Pixel(SlotLeft(2) + 19, SlotTop(2) + 19), 2);
    EXPECT_EQ(CurrentSlot, 1);
    EXPECT_EQ(LeftColour, 0);
    EXPECT_EQ(RightColour, 4);
    EXPECT_EQ(m.Pixel(ClearButton.x1 + 1, ClearButton.y1 + 1), 15) << "Clear drawn raised again";
    EXPECT_TRUE(m.machine.mouse().Visible());
  });
  host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host.ScriptDone());
}

TEST(ToolBarScenario, ClearRepeatsWhileTheButtonIsHeld) {
  FreshMachine m(false);
  auto& host = m.host;
  host.Wait(5).Move(ToolX(Tool::Clear), kToolY).Press(Button::Left).Wait(100).Check([&] {
    PaintCell(3, 3, 0);  // a stroke that appears while the button is held
  });
  host.Wait(200).Check([&] {
    EXPECT_EQ(GridCells[3][3].colour, 15) << "cleared again without a new click";
    ExpectGridMatchesSlot();
  });
  host.Release(Button::Left).Close();
  EXPECT_EQ(RunProgram(), 0);
}

// Held, Clear is drawn pressed for 75 ms at every pass and raised only for
// the instant between two passes: no frame the display shows it in while
// the button is down. Released, it is shown raised.
TEST(ToolBarScenario, HeldClearIsShownPressedUntilItsRelease) {
  FreshMachine m(false);
  struct Frame {
    uint32_t at;
    bool raised;
  };
  std::vector<Frame> frames;
  m.host.WatchFrames([&](const uint8_t* pixels) {
    const uint8_t corner = pixels[(ClearButton.y1 + 1) * platform::kScreenWidth + ClearButton.x1 + 1];
    frames.push_back({m.ElapsedMs(), corner != 8});
  });
  uint32_t pressedAt = 0, releasedAt = 0;
  m.host.Wait(5).Move(ToolX(Tool::Clear), kToolY).Press(Button::Left).Check([&] { pressedAt = m.ElapsedMs(); });
  m.host.Wait(600).Release(Button::Left).Check([&] { releasedAt = m.ElapsedMs(); });
  m.host.Wait(300).Close();
  EXPECT_EQ(RunProgram(), 0);

  size_t pressedFrames = 0;
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    if (frames[i].at < pressedAt || frames[i].at >= releasedAt) continue;
    if (!frames[i].raised) ++pressedFrames;
    EXPECT_FALSE(frames[i].raised && frames[i + 1].at > frames[i].at)
        << "shown raised from " << frames[i].at << " to " << frames[i + 1].at << " ms while held";
  }
  EXPECT_GE(pressedFrames, 600u / 76) << "a frame of the pressed look at every pass";
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(frames.back().raised) << "raised once released";
}

TEST(ToolBarScenario, QuitEndsTheProgramAtOnceWithCodeZero) {
  FreshMachine m(false);
  auto& host = m.host;
  host.Wait(5).Click(GridCellX(4), GridCellY(4)).Wait(5);
  host.Click(ToolX(Tool::Quit), kToolY, Button::Right).Wait(5).Check([&] { EXPECT_FALSE(QuitRequested); });
  host.Click(ToolX(Tool::Quit), kToolY);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(QuitRequested);
  EXPECT_FALSE(m.graphics.Initialised()) << "graphics closed";
  EXPECT_EQ(m.machine.mouse().Buttons(), 1) << "ended with the button still down: the release was never read";
}

}  // namespace
