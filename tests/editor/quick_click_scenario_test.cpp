// Quick clicks as touchpads and synthetic input give them: a press and its
// release with no time between, and drags that start right after a click.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "controls/control_layer.h"
#include "editor/editor_state.h"
#include "editor/error_box.h"
#include "editor/grid.h"
#include "mouse/mouse_state.h"
#include "machine/program_end.h"
#include "program/program.h"
#include "screen/save_under.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;
using platform::ScriptedHost;

void Tap(ScriptedHost& host, int16_t x, int16_t y) { host.Move(x, y).Press(Button::Left).Release(Button::Left); }
// A tap as the window gives it: each button change after a motion to where
// it happened.
void WindowTap(ScriptedHost& host, int16_t x, int16_t y) {
  host.Move(x, y).Press(Button::Left).Move(x, y).Release(Button::Left);
}
void TapTool(ScriptedHost& host, Tool tool) { Tap(host, ToolX(tool), kToolY); }
using TapShape = void (*)(ScriptedHost&, int16_t, int16_t);

// A button drawn pressed shows dark grey just inside its top left corner.
bool DrawnDown(const FreshMachine& m, const IconButton& button) { return m.Pixel(button.x1 + 1, button.y1 + 1) == 8; }

constexpr int16_t kDialogCloseX = 115;
constexpr int16_t kDialogCloseY = 257;

// Each tool answers a tap once, in either shape: a tool seen twice would
// end its mode or close its window again at once, one not seen would not
// start.
TEST(QuickClickScenario, ATapOnEachToolButtonActsOnce) {
  struct Case {
    const char* tool;
    std::function<void(FreshMachine&, TapShape)> script;
  };
  const Case cases[] = {
      {"Clear",
       [](FreshMachine& m, TapShape tap) {
         m.host.Click(GridCellX(2), GridCellY(2)).Wait(5);
         tap(m.host, ToolX(Tool::Clear), kToolY);
         m.host.Wait(5).Check([&] {
           EXPECT_EQ(GridCells[2][2].colour, 15) << "cleared";
           PaintCell(3, 3, 0);
         });
         m.host.Wait(300).Check([&] { EXPECT_EQ(GridCells[3][3].colour, 0) << "cleared only once"; });
       }},
      {"Fill",
       [](FreshMachine& m, TapShape tap) {
         tap(m.host, ToolX(Tool::Fill), kToolY);
         m.host.Wait(300).Check([&] { EXPECT_TRUE(DrawnDown(m, FillButton)) << "the mode runs"; });
         tap(m.host, ToolX(Tool::Fill), kToolY);
         m.host.Wait(300).Check([&] { EXPECT_FALSE(DrawnDown(m, FillButton)) << "and ends"; });
       }},
      {"Move",
       [](FreshMachine& m, TapShape tap) {
         tap(m.host, ToolX(Tool::Move), kToolY);
         m.host.Wait(300).Check([&] { EXPECT_TRUE(DrawnDown(m, MoveButton)) << "the mode runs"; });
         tap(m.host, ToolX(Tool::Move), kToolY);
         m.host.Wait(300).Check([&] { EXPECT_FALSE(DrawnDown(m, MoveButton)) << "and ends"; });
       }},
      {"Load",
       [](FreshMachine& m, TapShape tap) {
         tap(m.host, ToolX(Tool::Load), kToolY);
         m.host.Wait(300).Check([&] { EXPECT_EQ(SaveTop, 2) << "the file window is open"; });
         tap(m.host, kDialogCloseX, kDialogCloseY);
         m.host.Wait(300).Check([&] { EXPECT_EQ(SaveTop, 1) << "closed by its close button"; });
       }},
      {"Save",
       [](FreshMachine& m, TapShape tap) {
         tap(m.host, ToolX(Tool::Save), kToolY);
         m.host.Wait(300).Check([&] { EXPECT_EQ(SaveTop, 2) << "the name window is open"; });
         m.host.Key(27).Wait(300).Check([&] { EXPECT_EQ(SaveTop, 1) << "closed by Escape"; });
       }},
  };
  for (const TapShape tap : {Tap, WindowTap}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.tool) + (tap == Tap ? ", bare tap" : ", tap as the window gives it"));
      TempDrive drive;
      FreshMachine m(false, drive.root);
      m.host.Wait(5);
      c.script(m, tap);
      tap(m.host, ToolX(Tool::Quit), kToolY);
      EXPECT_EQ(RunProgram(), 0);
      EXPECT_TRUE(QuitRequested) << "a tap on Quit ends the program";
    }
  }
}

// Keys typed on the main screen wait for the next line input: a tap on
// Save finds them there, saves under them and opens no second dialog, even
// when the dialog is done long before the finger is lifted.
TEST(QuickClickScenario, ATapOnSaveAfterTypedKeysSavesOnce) {
  const struct {
    const char* what;
    std::function<void(ScriptedHost&)> tap;
  } cases[] = {
      {"bare tap", [](ScriptedHost& h) { Tap(h, ToolX(Tool::Save), kToolY); }},
      {"tap as the window gives it", [](ScriptedHost& h) { WindowTap(h, ToolX(Tool::Save), kToolY); }},
      {"a tap of a finger, held 80 ms",
       [](ScriptedHost& h) { h.Move(ToolX(Tool::Save), kToolY).Press(Button::Left).Wait(80).Release(Button::Left); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrive drive;
    FreshMachine m(false, drive.root);
    m.host.Wait(5).Type("qq").Key(13);
    c.tap(m.host);
    m.host.Wait(300).Check([&] {
      EXPECT_EQ(SaveTop, 1) << "no dialog is open";
      EXPECT_EQ(CurrentFileName.str(), "qq.COL");
    });
    WindowTap(m.host, ToolX(Tool::Quit), kToolY);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(std::filesystem::exists(drive.root + "/qq.COL"));
  }
}

// However much input waits behind it, closing the window ends the program
// before any of it is acted on: 500 taps on Clear would hold it 75 ms each.
TEST(QuickClickScenario, AClosedWindowIsAnsweredBeforeTheInputQueuedAhead) {
  FreshMachine m(false);
  m.host.Wait(5);
  for (int i = 0; i < 500; ++i) WindowTap(m.host, ToolX(Tool::Clear), kToolY);
  m.host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_FALSE(QuitRequested) << "ended by the close, not by Quit";
  EXPECT_LT(m.ElapsedMs(), 75u) << "not one Clear was held";
}

// The box closes on a tap on its Ok button, and that one tap closes no
// second box.
TEST(QuickClickScenario, ATapOnTheErrorBoxOkClosesItOnce) {
  FreshMachine m;
  StartScreenWindows();
  StartControls();
  MouseReset();
  MouseShow();
  // "Disk is full" is 96 pixels wide: the 32-pixel button starts at 452.
  Tap(m.host, 468, 92);
  m.host.Wait(5);
  ShowError("Disk is full");
  EXPECT_EQ(SaveTop, 1) << "closed";
  EXPECT_THROW(ShowError("Disk is full"), platform::ScriptExhausted) << "the next box waits for a click of its own";
}

// However short the click that ends a tool, the next drag paints every
// cell it passes, even with no time between its moves.
TEST(QuickClickScenario, ADragRightAfterAToolPaintsEveryCellItPasses) {
  struct Case {
    const char* tool;
    std::function<void(ScriptedHost&)> script;
  };
  const Case cases[] = {
      {"Clear tapped", [](ScriptedHost& host) { TapTool(host, Tool::Clear); }},
      {"Clear held 120 ms",
       [](ScriptedHost& host) { host.Click(ToolX(Tool::Clear), kToolY, Button::Left, 120); }},
      {"Fill on and off", [](ScriptedHost& host) { TapTool(host, Tool::Fill); TapTool(host, Tool::Fill); }},
      {"Move on and off", [](ScriptedHost& host) { TapTool(host, Tool::Move); TapTool(host, Tool::Move); }},
      {"Load and close", [](ScriptedHost& host) { TapTool(host, Tool::Load); Tap(host, kDialogCloseX, kDialogCloseY); }},
      {"a palette colour", [](ScriptedHost& host) { Tap(host, PaletteCellX(3), PaletteCellY(1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    TempDrive drive;
    FreshMachine m(false, drive.root);
    m.host.Wait(5);
    c.script(m.host);
    m.host.Move(GridCellX(0), GridCellY(6)).Press(Button::Left);
    for (int column = 1; column < kGridSize; ++column) m.host.Move(GridCellX(column), GridCellY(6));
    m.host.Release(Button::Left).Wait(300).Check([&] {
      for (int column = 0; column < kGridSize; ++column) {
        EXPECT_EQ(GridCells[6][column].colour, LeftColour) << "cell 6," << column;
      }
      ExpectGridMatchesSlot();
    });
    TapTool(m.host, Tool::Quit);
    EXPECT_EQ(RunProgram(), 0);
  }
}

// A click longer than one pass of Clear (75 ms) is seen for the passes it
// lasts and no longer: released during the second pass, the third sees it.
TEST(QuickClickScenario, AReleaseReachesTheNextPassAndALongPressIsNotStretched) {
  FreshMachine m(false);
  uint32_t pressedAt = 0, releasedAt = 0;
  m.host.Wait(5).Move(ToolX(Tool::Clear), kToolY).Press(Button::Left).Check([&] { pressedAt = m.ElapsedMs(); });
  m.host.Wait(120).Release(Button::Left).Check([&] {
    releasedAt = m.ElapsedMs();
    PaintCell(3, 3, 0);
  });
  m.host.Wait(500).Check([&] { EXPECT_EQ(GridCells[3][3].colour, 0) << "no Clear after the release"; });
  TapTool(m.host, Tool::Quit);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_GE(releasedAt - pressedAt, 120u);
  EXPECT_LT(releasedAt - pressedAt, 3 * 75u) << "seen when the second 75 ms hold ends, before a third";
}

}  // namespace
