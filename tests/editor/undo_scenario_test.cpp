#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "tilefile/tile_file_format.h"
#include "machine/machine.h"
#include "hosts/scripted_host.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/scripted_editor.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;

// Press on the grid at a cell, rest on each of the others, release.
void Stroke(platform::ScriptedHost& host, const std::vector<std::pair<int, int>>& cells) {
  host.Move(GridCellX(cells[0].second), GridCellY(cells[0].first)).Press(Button::Left).Wait(10);
  for (size_t i = 1; i < cells.size(); ++i) host.Move(GridCellX(cells[i].second), GridCellY(cells[i].first)).Wait(10);
  host.Release(Button::Left).Wait(20);  // the step comes in the pass after the release
}

// Row 5 left to right, then row 6 back from the right edge to column 10.
std::vector<std::pair<int, int>> ThirtyCells() {
  std::vector<std::pair<int, int>> cells;
  for (int column = 0; column < kGridSize; ++column) cells.emplace_back(5, column);
  for (int column = 19; column >= 10; --column) cells.emplace_back(6, column);
  return cells;
}

// The horizontal handle of Move mode: its white left edge at x, nothing
// (grey) where it stood before.

// Each kind of change, made on a tile with one black cell at row 2, column
// 3 in slot 1, then undone and redone with both redo keys. Every slot is
// compared each time; the current slot and the colours stay.
TEST(UndoScenario, EachKindOfChangeIsUndoneAndRedoneWholly) {
  struct Case {
    const char* what;
    std::function<void(ScriptedEditor&)> change;
    std::function<void(ScriptedEditor&)> checkBefore;  // after undo, inside the mode
    std::function<void(ScriptedEditor&)> checkAfter;   // after redo
    std::function<void(ScriptedEditor&)> end;          // leaves the mode
  };
  const auto none = [](ScriptedEditor&) {};
  const SlotPixels empty(kSlotCount * kGridSize * kGridSize, kEmptyColour);
  const Case cases[] = {
      {"a stroke of 30 cells", [](ScriptedEditor& e) { Stroke(e.host, ThirtyCells()); }, none, none, none},
      {"Clear", [](ScriptedEditor& e) { e.ClickTool(Tool::Clear); }, none, none, none},
      {"a copy onto slot 8", [](ScriptedEditor& e) { e.Click(SlotX(8), SlotY(8), Button::Right); }, none, none, none},
      {"a Load", [](ScriptedEditor& e) { e.ClickTool(Tool::Load).Click(FileEntryX(1), FileEntryY(0)); }, none, none, none},
      {"a fill, undone in Fill mode",
       [](ScriptedEditor& e) { e.ClickTool(Tool::Fill).Click(GridCellX(10), GridCellY(10)); }, none, none,
       [](ScriptedEditor& e) { e.ClickTool(Tool::Fill); }},
      {"a move drag, undone in Move mode",
       [](ScriptedEditor& e) {
         e.ClickTool(Tool::Move);
         e.host.Move(GridColumnLeft(3) + 8, kHorizontalHandleY).Press(Button::Left).Wait(10);
         e.host.Move(GridColumnLeft(6) + 8, kHorizontalHandleY).Wait(10).Release(Button::Left).Wait(5);
       },
       [](ScriptedEditor& e) {
         e.host.Check([&e] {
           EXPECT_EQ(e.Pixel(GridColumnLeft(3), kHorizontalHandleY), 15) << "the handle follows the picture back";
           EXPECT_EQ(e.Pixel(GridColumnLeft(6), kHorizontalHandleY), 7);
         });
       },
       [](ScriptedEditor& e) {
         e.host.Check([&e] {
           EXPECT_EQ(e.Pixel(GridColumnLeft(6), kHorizontalHandleY), 15) << "and forth again";
           EXPECT_EQ(e.Pixel(GridColumnLeft(3), kHorizontalHandleY), 7);
         });
       },
       [](ScriptedEditor& e) { e.ClickTool(Tool::Move); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedEditor e;
    SlotPixels before, after;
    e.Click(GridCellX(3), GridCellY(2)).Remember(before);
    c.change(e);
    e.Remember(after).host.Check([&] {
      EXPECT_FALSE(before == after) << "the change changed nothing";
      EXPECT_EQ(History.UndoSteps(), 2u) << "the cell, then the change: one step each";
    });
    e.Undo().Expect(before, "undone");
    c.checkBefore(e);
    e.host.Check([] {
      EXPECT_EQ(CurrentSlot, 1);
      EXPECT_EQ(LeftColour, 0);
      EXPECT_EQ(RightColour, 15);
    });
    e.Redo().Expect(after, "redone with Ctrl+Y");
    c.checkAfter(e);
    e.Undo().Expect(before, "undone again").Redo(true).Expect(after, "redone with Ctrl+Shift+Z");
    c.end(e);
    e.Undo().Undo().Expect(empty, "back to the empty set");
    EXPECT_EQ(e.CloseAndRun(), 0);
    EXPECT_TRUE(e.host.ScriptDone());
  }
}

TEST(UndoScenario, SelectingPickingSavingAndCancellingAreNoSteps) {
  ScriptedEditor e;
  SlotPixels empty, painted;
  e.Remember(empty).Click(GridCellX(4), GridCellY(4)).Remember(painted);
  e.Click(SlotX(3), SlotY(3));                                 // another slot
  e.Click(PaletteCellX(3), PaletteCellY(1));                   // light red for the left button
  e.ClickTool(Tool::Save).host.Type("KEPT").Key(13).Wait(5);   // saved
  e.ClickTool(Tool::Save).host.Key(27).Wait(5);                // cancelled
  e.ClickTool(Tool::Load).Click(kDialogCloseX, kDialogCloseY);                     // the dialog closed
  e.Expect(painted, "nothing but the paint changed the set");
  e.Undo().Expect(empty, "one undo takes the paint away").host.Check([] {
    EXPECT_EQ(CurrentSlot, 3) << "the current slot stays";
    EXPECT_EQ(LeftColour, 12) << "and so does the colour";
    EXPECT_EQ(History.UndoSteps(), 0u);
  });
  e.Undo().Expect(empty, "nothing more to undo");
  e.Redo().Expect(painted, "redo still has the paint");
  EXPECT_EQ(e.CloseAndRun(), 0);
  EXPECT_TRUE(std::filesystem::exists(e.drive.root + "/KEPT.COL"));
}

TEST(UndoScenario, ANewChangeDropsWhatCouldBeRedone) {
  ScriptedEditor e;
  SlotPixels first, second;
  e.Click(GridCellX(1), GridCellY(1)).Remember(first).Click(GridCellX(2), GridCellY(2));
  e.Undo().Expect(first, "undone");
  e.Click(GridCellX(9), GridCellY(9)).Remember(second);
  e.Redo().Expect(second, "the undone paint cannot come back").Redo(true).Expect(second, "nor with Shift");
  e.Undo().Expect(first, "undo goes to the state before the new change");
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// A shortcut pressed with a button down waits until the action under way
// is over: the whole stroke is undone, not half of it.
TEST(UndoScenario, UndoDuringAStrokeUndoesTheWholeStroke) {
  ScriptedEditor e;
  SlotPixels empty;
  e.Remember(empty);
  e.host.Move(GridCellX(0), GridCellY(0)).Press(Button::Left).Wait(10).Move(GridCellX(1), GridCellY(0)).Wait(10);
  e.host.Ctrl('Z').Wait(10).Move(GridCellX(2), GridCellY(0)).Wait(10).Check([&e] {
    EXPECT_EQ(e.Pixel(GridCellX(1), GridCellY(0)), 0) << "nothing undone while the button is down";
  });
  e.host.Release(Button::Left).Wait(10);
  e.Expect(empty, "the stroke, all three cells, undone after the release");
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// A stroke released and the next one pressed at the same moment, as a
// quick hand or a tablet gives them, are two steps: one undo takes only the
// second stroke away.
TEST(UndoScenario, AReleaseAndTheNextPressAtOnceAreTwoSteps) {
  ScriptedEditor e;
  SlotPixels first, both;
  e.host.Move(GridCellX(0), GridCellY(3)).Press(Button::Left).Wait(10).Move(GridCellX(1), GridCellY(3)).Wait(10);
  e.host.Release(Button::Left).Press(Button::Left).Check([&e, &first] { first = e.Shown(); });
  e.host.Wait(10).Move(GridCellX(0), GridCellY(4)).Wait(10).Release(Button::Left).Wait(20);
  e.Remember(both).host.Check([&first, &both] {
    EXPECT_FALSE(first == both) << "the second stroke painted";
    EXPECT_EQ(History.UndoSteps(), 2u);
  });
  e.Undo().Expect(first, "the second stroke undone alone");
  e.Redo().Expect(both, "and redone");
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// The undo keys never reach the name dialog: read as a key, Ctrl+Z would
// have been the first key, which keeps the proposed name, and "B" would
// have been added to "NO_NAME". Keys typed in the editor still wait for
// the dialog as they did.
TEST(UndoScenario, UndoKeysNeverReachTheNameDialog) {
  ScriptedEditor e;
  SlotPixels painted;
  e.Click(GridCellX(4), GridCellY(4)).Remember(painted);
  e.ClickTool(Tool::Save).host.Ctrl('Z').Key('B').Ctrl('Y').Ctrl('Z', true).Key(13).Wait(5);
  e.Expect(painted, "undo keys in the dialog undo nothing, then or later");
  e.host.Key('Q');
  e.ClickTool(Tool::Save).host.Ctrl('Z').Key('R').Key(13).Wait(20);
  e.Expect(painted, "still");
  EXPECT_EQ(e.CloseAndRun(), 0);
  EXPECT_TRUE(std::filesystem::exists(e.drive.root + "/B.COL"));
  EXPECT_FALSE(std::filesystem::exists(e.drive.root + "/NO_NAMEB.COL"));
  EXPECT_TRUE(std::filesystem::exists(e.drive.root + "/QR.COL")) << "the key typed before Save came first";
}

// The mark follows the set: a change puts it on, undoing back to the set
// last saved or loaded takes it off, and so does painting back to it.
TEST(UndoScenario, TheTitleMarksASetChangedSinceItWasSavedOrLoaded) {
  ScriptedEditor e;
  const auto title = [&e](const std::string& expected, const char* what) {
    e.host.Check([&e, expected, what] { EXPECT_EQ(e.host.Title(), expected) << what; });
  };
  title("Kalder - NO_NAME", "at the start");
  e.Click(GridCellX(4), GridCellY(4));
  title("Kalder - NO_NAME *", "painted");
  e.Undo();
  title("Kalder - NO_NAME", "undone back to the start");
  e.Redo();
  title("Kalder - NO_NAME *", "redone");
  e.ClickTool(Tool::Save).host.Type("ONE").Key(13).Wait(5);
  title("Kalder - ONE", "saved");
  e.Click(GridCellX(5), GridCellY(5));
  title("Kalder - ONE *", "painted after the save");
  e.Click(GridCellX(5), GridCellY(5), Button::Right);
  title("Kalder - ONE", "painted back to the saved set");
  e.Undo().Undo();
  title("Kalder - ONE", "undone back to the saved set");
  e.Undo();
  title("Kalder - ONE *", "undone to before the save");
  e.ClickTool(Tool::Load).Click(FileEntryX(1), FileEntryY(1));  // ONE.COL is listed first now
  title("Kalder - SET", "loaded");
  e.Undo();
  title("Kalder - SET *", "the load undone");
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// A set opened from the command line is where the history starts: there is
// nothing before it to undo, and it counts as saved.
TEST(UndoScenario, TheSetTheEditorStartsWithIsTheFirstState) {
  ScriptedEditor e;
  SlotPixels opened;
  e.Remember(opened).host.Check([&e] { EXPECT_EQ(e.host.Title(), "Kalder - SET"); });
  e.Undo().Expect(opened, "nothing to undo").Click(GridCellX(0), GridCellY(0));
  e.Undo().Expect(opened, "the paint undone, back to the file").host.Check([&e] {
    EXPECT_EQ(e.host.Title(), "Kalder - SET");
  });
  e.Undo().Expect(opened, "and no further");
  EXPECT_EQ(e.CloseAndRun(e.drive.root + "/SET.COL"), 0);
  EXPECT_FALSE(opened == SlotPixels(kSlotCount * kGridSize * kGridSize, kEmptyColour)) << "the file was opened";
}

}  // namespace
