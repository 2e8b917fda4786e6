#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/palette.h"
#include "hosts/scripted_host.h"
#include "runtime/runtime.h"
#include "screen/save_under.h"
#include "support/editor_screen.h"
#include "support/sample_tiles.h"
#include "support/scripted_editor.h"

namespace {

using platform::Button;
using Cells = std::vector<std::pair<int, int>>;  // row, column

// The modes a shortcut is tried in, entered and left by their buttons.
enum class Mode { Command, Fill, Move };
const char* ModeName(Mode mode) {
  return mode == Mode::Command ? "command loop" : mode == Mode::Fill ? "Fill" : "Move";
}
void Enter(ScriptedEditor& e, Mode mode) {
  if (mode == Mode::Fill) e.ClickTool(Tool::Fill);
  if (mode == Mode::Move) e.ClickTool(Tool::Move);
}
void Leave(ScriptedEditor& e, Mode mode) { Enter(e, mode); }
constexpr Mode kModes[] = {Mode::Command, Mode::Fill, Mode::Move};

// The twelve slots, all white but for the black cells of slot 1 and of
// slot 5.
SlotPixels SlotsWith(const Cells& slotOne, const Cells& slotFive) {
  SlotPixels pixels(kSlotCount * kGridSize * kGridSize, kEmptyColour);
  for (const auto& [row, column] : slotOne) pixels[static_cast<size_t>(row * kGridSize + column)] = 0;
  for (const auto& [row, column] : slotFive) {
    pixels[static_cast<size_t>((4 * kGridSize + row) * kGridSize + column)] = 0;
  }
  return pixels;
}

// Move mode's handles span the picture's box: the right edge of the lower
// one and the bottom edge of the right-hand one are drawn dark grey there.
void ExpectHandlesAround(ScriptedEditor& e, const Cells& cells) {
  int right = 0, bottom = 0;
  for (const auto& [row, column] : cells) {
    right = std::max(right, column);
    bottom = std::max(bottom, row);
  }
  EXPECT_EQ(e.Pixel(GridColumnLeft(right + 1), kHorizontalHandleY), 8) << "right edge at column " << right;
  EXPECT_EQ(e.Pixel(kVerticalHandleX, GridRowTop(bottom + 1)), 8) << "bottom edge at row " << bottom;
}

// A picture of three black cells, the corner, its right neighbour and one
// two rows down, shifted, mirrored and turned by each key in each mode.
// Slot 5 holds a copy of the picture and must keep it; each key is one
// step, undone and redone whole.
TEST(ShortcutScenario, ShiftsMirrorsAndTurnsInEveryMode) {
  const Cells picture = {{0, 0}, {0, 1}, {2, 0}};
  const struct {
    const char* what;
    uint8_t key;
    bool shift;
    Cells after;
  } cases[] = {
      {"Ctrl+Right", kShortcutRight, false, {{0, 1}, {0, 2}, {2, 1}}},
      {"Ctrl+Left wraps the left column round", kShortcutLeft, false, {{0, 19}, {0, 0}, {2, 19}}},
      {"Ctrl+Up wraps the top row round", kShortcutUp, false, {{19, 0}, {19, 1}, {1, 0}}},
      {"Ctrl+Down", kShortcutDown, false, {{1, 0}, {1, 1}, {3, 0}}},
      {"Ctrl+H mirrors left to right", 'H', false, {{0, 19}, {0, 18}, {2, 19}}},
      {"Ctrl+Shift+H mirrors top to bottom", 'H', true, {{19, 0}, {19, 1}, {17, 0}}},
      {"Ctrl+R turns clockwise", 'R', false, {{0, 19}, {1, 19}, {0, 17}}},
      {"Ctrl+Shift+R turns anticlockwise", 'R', true, {{19, 0}, {18, 0}, {19, 2}}},
  };
  const SlotPixels before = SlotsWith(picture, picture);
  for (const Mode mode : kModes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + ModeName(mode));
      const SlotPixels after = SlotsWith(c.after, picture);
      ScriptedEditor e;
      for (const auto& [row, column] : picture) e.Click(GridCellX(column), GridCellY(row));
      e.Click(SlotX(5), SlotY(5), Button::Right).Expect(before, "the picture and its copy");
      Enter(e, mode);
      e.host.Ctrl(c.key, c.shift).Wait(5);
      e.Expect(after, "the key's picture in slot 1, all else as it was").host.Check([&e] {
        EXPECT_EQ(History.UndoSteps(), 5u) << "three cells, the copy, the key";
        EXPECT_EQ(e.host.Title(), "Kalder - NO_NAME *");
      });
      if (mode == Mode::Move) e.host.Check([&e, &c] { ExpectHandlesAround(e, c.after); });
      e.Undo().Expect(before, "undone");
      if (mode == Mode::Move) e.host.Check([&e, &picture] { ExpectHandlesAround(e, picture); });
      e.Redo().Expect(after, "redone");
      Leave(e, mode);
      e.Expect(after, "the mode ended with the picture as the key left it");
      EXPECT_EQ(e.CloseAndRun(), 0);
      EXPECT_TRUE(e.host.ScriptDone());
    }
  }
}

// Four turns, two mirrors of each kind and twenty shifts one way give the
// picture back; each was a step of its own.
TEST(ShortcutScenario, WholeTurnsAndRoundTripsGiveThePictureBack) {
  ScriptedEditor e;
  SlotPixels painted;
  e.Click(GridCellX(3), GridCellY(1)).Click(GridCellX(4), GridCellY(1)).Click(GridCellX(3), GridCellY(7));
  e.Remember(painted);
  for (int i = 0; i < 4; ++i) e.host.Ctrl('R').Wait(5);
  e.Expect(painted, "four quarter turns clockwise");
  for (int i = 0; i < 4; ++i) e.host.Ctrl('R', true).Wait(5);
  e.host.Ctrl('H').Wait(5).Ctrl('H').Wait(5).Ctrl('H', true).Wait(5).Ctrl('H', true).Wait(5);
  for (int i = 0; i < kGridSize; ++i) e.host.Ctrl(kShortcutDown).Wait(5);
  e.Expect(painted, "and the rest").host.Check([] { EXPECT_EQ(History.UndoSteps(), 3u + 4 + 4 + 4 + 20); });
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// What the indicator's two fields show, inside.
std::pair<uint8_t, uint8_t> Indicator(ScriptedEditor& e) {
  return {e.Pixel(IndicatorFieldX(true), kIndicatorFieldY), e.Pixel(IndicatorFieldX(false), kIndicatorFieldY)};
}

// A middle click on a grid cell takes its colour for the left button, in
// the command loop and in Fill mode; on anything else, and in Move mode,
// it does nothing. Ctrl+X swaps the colours in every mode. Neither is a
// change to the tiles.
TEST(ShortcutScenario, MiddleClickPicksFromTheGridAndCtrlXSwapsTheColours) {
  ScriptedEditor e;
  SlotPixels painted;
  const auto colours = [&e](uint8_t left, uint8_t right, const char* what) {
    e.host.Check([&e, left, right, what] {
      EXPECT_EQ(LeftColour, left) << what;
      EXPECT_EQ(RightColour, right) << what;
      EXPECT_EQ(Indicator(e), std::make_pair(left, right)) << what << ": the indicator shows them";
    });
  };
  e.Click(PaletteCellX(3), PaletteCellY(1)).Click(GridCellX(4), GridCellY(4));  // light red
  e.Click(PaletteCellX(0), PaletteCellY(0)).Remember(painted);                   // yellow
  colours(14, 15, "picked from the palette");
  e.host.Ctrl('X').Wait(5);
  colours(15, 14, "swapped");
  e.Click(GridCellX(4), GridCellY(4), Button::Middle);
  colours(12, 14, "picked from the grid");
  for (const auto& [x, y] : std::vector<std::pair<int16_t, int16_t>>{{PaletteCellX(0), PaletteCellY(3)},
                                                                      {SlotX(1), SlotY(1)},
                                                                      {ToolX(Tool::Clear), kToolY},
                                                                      {kGridRight, GridCellY(4)}}) {
    e.Click(x, y, Button::Middle);
  }
  colours(12, 14, "middle clicks off the grid's cells");
  e.ClickTool(Tool::Fill).Click(GridCellX(0), GridCellY(0), Button::Middle);
  colours(15, 14, "picked in Fill mode");
  e.host.Ctrl('X').Wait(5);
  colours(14, 15, "swapped in Fill mode");
  e.ClickTool(Tool::Fill).ClickTool(Tool::Move).Click(GridCellX(4), GridCellY(4), Button::Middle);
  colours(14, 15, "nothing picked in Move mode");
  e.host.Ctrl('X').Wait(5);
  colours(15, 14, "swapped in Move mode");
  e.ClickTool(Tool::Move).Expect(painted, "no tile changed").host.Check([&e] {
    EXPECT_EQ(History.UndoSteps(), 1u) << "only the painted cell is a step";
  });
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// Ctrl+S and Ctrl+O act as clicks on Save and Load in the command loop;
// in the modes they are dropped, not kept for later. Shortcuts pressed
// while a dialog is open neither type nor act afterwards.
TEST(ShortcutScenario, CtrlSAndCtrlOSaveAndLoadOutsideTheModes) {
  ScriptedEditor e;
  SlotPixels loaded, painted;
  const auto noWindow = [&e](const char* what) {
    e.host.Check([what] { EXPECT_EQ(SaveTop, 1) << what; });
  };
  e.host.Ctrl('O').Wait(20);
  e.Click(FileEntryX(1), FileEntryY(0)).Remember(loaded).host.Check([&e, &loaded] {
    EXPECT_EQ(e.host.Title(), "Kalder - SET");
    EXPECT_EQ(loaded[0], SamplePixel(1, 0, 0)) << "SET.COL loaded";
  });
  e.Click(GridCellX(4), GridCellY(4)).Remember(painted);
  e.host.Ctrl('S').Wait(5).Ctrl('H').Ctrl(kShortcutLeft).Type("KEYS").Ctrl('X').Key(13).Wait(20);
  e.Expect(painted, "no shortcut in the dialog acted, then or after").host.Check([&e] {
    EXPECT_EQ(e.host.Title(), "Kalder - KEYS");
    EXPECT_EQ(LeftColour, 0) << "nor did Ctrl+X";
  });
  for (const Mode mode : {Mode::Fill, Mode::Move}) {
    Enter(e, mode);
    e.host.Ctrl('S').Wait(5).Ctrl('O').Wait(5);
    noWindow("no dialog in the mode");
    Leave(e, mode);
    e.host.Wait(20);
    noWindow("nor once it ended");
  }
  EXPECT_EQ(e.CloseAndRun(), 0);
  EXPECT_TRUE(std::filesystem::exists(e.drive.root + "/KEYS.COL"));
  EXPECT_EQ(std::filesystem::file_size(e.drive.root + "/KEYS.COL"), 3098u);
}

}  // namespace
