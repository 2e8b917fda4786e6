#include "filedialog/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "filedialog/dialog_window.h"
#include "filedialog/dir_levels.h"
#include "mouse/mouse_state.h"
#include "screen/graph.h"
#include "support/files.h"
#include "support/fresh_machine.h"
#include "support/golden_screen.h"
#include "support/screen_text.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;
using Lines = std::vector<std::string>;

// Places in the dialog as the editor opens it: at (100, 100), 10 rows, 3
// columns. Columns and rows count from 1.
int16_t ColumnLeft(int i) { return static_cast<int16_t>(108 + 140 * (i - 1)); }
int16_t EntryX(int i) { return static_cast<int16_t>(ColumnLeft(i) + 60); }
int16_t RowY(int r) { return static_cast<int16_t>(145 + 10 * (r - 1) + 2); }
int16_t ArrowX(int i) { return static_cast<int16_t>(ColumnLeft(i) + 7); }
constexpr int16_t kUpArrowY = 135;
constexpr int16_t kDownArrowY = 239;
constexpr int16_t kHBarY = 257;
constexpr int16_t kHBarLeftX = 133;
constexpr int16_t kHBarRightX = 517;
constexpr int16_t kCloseX = 115;
// The thumb's centre for HBar at position 1, and at 8, its last.
constexpr int16_t kHBarThumbX = 160;
constexpr int16_t kHBarDeepestThumbX = 490;

// A blue screen under the dialog, the pointer shown; drive C: is a throwaway
// tree, entered at its root.
class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogTest() {
    SetFillStyle(kSolidFill, 1);
    Bar(0, 0, 639, 479);
    MouseShow();
  }

  // Runs the dialog on the script given so far and checks that it leaves
  // the screen, the current directory and the heap exactly as it found them,
  // with nothing pointing into the heap it gave back.
  std::string Run() {
    const std::vector<uint8_t> screen = Shot();
    const std::string dir = WorkingDir();
    const uint32_t heap = m.machine.heap().Used();
    const std::string result = SelectFile(100, 100, 10, 3, "*.col");
    EXPECT_EQ(Shot(), screen) << "the screen under the window is back";
    EXPECT_EQ(WorkingDir(), dir);
    EXPECT_EQ(m.machine.heap().Used(), heap) << "the heap is back at its base";
    for (DirLevel* level : Levels) EXPECT_EQ(level, nullptr) << "a level buffer is still pointed at";
    EXPECT_EQ(ColumnRegions, nullptr) << "the entry areas are still pointed at";
    return result;
  }

  std::vector<uint8_t> Shot() const {
    const uint8_t* p = m.graphics.Pixels();
    return std::vector<uint8_t>(p, p + 640 * 480);
  }

  // Column i as shown: its level's name, then a line per row in use, files
  // by name and directories with ">" before the name. Anything else (a file
  // in black, a directory without its marker) reads as "?".
  Lines Column(int i) const {
    const int16_t left = static_cast<int16_t>(ColumnLeft(i) + 23);
    Lines lines{ScreenText(m.graphics, left, 131, 13, 0)};
    for (int r = 1; r <= 10; ++r) {
      const int16_t y = static_cast<int16_t>(145 + 10 * (r - 1));
      const std::string file = ScreenText(m.graphics, left, y, 12, 8);
      const std::string dir = ScreenText(m.graphics, left, y, 12, 0);
      const std::string marker = ScreenText(m.graphics, static_cast<int16_t>(left + 100), y, 1, 0);
      if (file.empty() && dir.empty() && marker.empty()) continue;
      if (!file.empty() && dir.empty() && marker.empty()) {
        lines.push_back(file);
      } else if (file.empty() && !dir.empty() && marker == ">") {
        lines.push_back(">" + dir);
      } else {
        lines.push_back("?");
      }
    }
    return lines;
  }
  // The path line's text, after "< " when the directory was cut.
  std::string PathLine() const {
    const std::string text = ScreenText(m.graphics, 120, 108, 53, 0);
    return ScreenText(m.graphics, 108, 108, 1, 0) == "<" ? "< " + text : text;
  }
  // No thumb inside column i's track.
  bool TrackBlank(int i) const {
    for (int16_t y = 147; y < 228; ++y) {
      for (int16_t x = static_cast<int16_t>(ColumnLeft(i) + 1); x < ColumnLeft(i) + 14; ++x) {
        if (m.Pixel(x, y) != 7) return false;
      }
    }
    return true;
  }

  // A press and release seen by two successive reads: one pass of the loop
  // acts on what lies under the pointer. Settle lets that pass finish.
  void Tap(int16_t x, int16_t y) { host.Move(x, y).Press(Button::Left).Release(Button::Left).Wait(30); }
  void Hold(int16_t x, int16_t y, uint32_t ms) {
    host.Move(x, y).Press(Button::Left).Wait(ms).Release(Button::Left).Wait(30);
  }
  void Drag(int16_t fromX, int16_t toX, int16_t y) {
    host.Move(fromX, y).Press(Button::Left).Wait(30).Move(toX, y).Wait(30).Release(Button::Left).Wait(30);
  }
  void Close() { host.Click(kCloseX, kHBarY); }
  void Check(std::function<void()> check) { host.Check(std::move(check)); }

  TempDrive drive;
  FreshMachine m{true, drive.root};
  platform::ScriptedHost& host = m.host;
};

TEST_F(FileDialogTest, OpensAtTheRootAndClosesWithNothingChosen) {
  drive.MakeFile("ART.COL");
  drive.MakeFile("tiles.col");
  drive.MakeFile("notes.txt");
  drive.MakeDir("work");
  drive.MakeDir("tiles");
  drive.MakeDir(".cache");
  host.Wait(30);
  Check([&] {
    EXPECT_TRUE(ScreenMatches(m.graphics, "filedialog_data/expected/root.png"));
    EXPECT_EQ(Column(1), Lines({"C:\\", "ART.COL", "TILES.COL", ">TILES", ">WORK"}));
    EXPECT_EQ(Column(2), Lines({""}));
    EXPECT_EQ(Column(3), Lines({""}));
    EXPECT_EQ(PathLine(), "C:\\*.col");
    EXPECT_EQ(LevelCount, 1);
    EXPECT_EQ(FirstLevel, 1);
    EXPECT_EQ(HBar.position, 1);
    EXPECT_EQ(Columns[1].level, 1);
    EXPECT_EQ(Columns[2].level, 0);
    EXPECT_EQ(Columns[1].minimum, -4);
    EXPECT_EQ(Columns[1].topPos, -1);
  });
  // The arrows at both ends of a single open level do nothing.
  Tap(kHBarRightX, kHBarY);
  Tap(kHBarLeftX, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 1);
    EXPECT_TRUE(ScreenMatches(m.graphics, "filedialog_data/expected/root.png"));
  });
  Close();
  EXPECT_EQ(Run(), "");
}

TEST_F(FileDialogTest, OpensTwoLevelsDeepAndShiftsAlongThePath) {
  drive.MakeDir("tiles/work");
  drive.MakeFile("tiles/A.COL");
  drive.MakeFile("tiles/B.COL");
  drive.MakeFile("tiles/C.COL");
  drive.MakeFile("ROOT.COL");
  drive.Enter("tiles");
  host.Wait(30);
  Check([&] {
    EXPECT_EQ(Column(1), Lines({"TILES", "A.COL", "B.COL", "C.COL", ">WORK"}));
    EXPECT_EQ(Column(2), Lines({""}));
    EXPECT_EQ(PathLine(), "C:\\TILES\\*.col");
    EXPECT_EQ(LevelCount, 2);
    EXPECT_EQ(FirstLevel, 2);
    EXPECT_EQ(HBar.position, 2);
  });
  // Column 1 already shows the deepest open level.
  Tap(kHBarRightX, kHBarY);
  Tap(ArrowX(1), kDownArrowY);
  Tap(ArrowX(1), kDownArrowY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 2);
    EXPECT_EQ(Column(1), Lines({"TILES", "C.COL", ">WORK"}));
  });
  // One level shallower: the root, then level 2 scrolled as it was left,
  // then the unopened level 3, blank.
  Tap(kHBarLeftX, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 1);
    EXPECT_EQ(HBar.position, 1);
    EXPECT_EQ(Column(1), Lines({"C:\\", "ROOT.COL", ">TILES"}));
    EXPECT_EQ(Column(2), Lines({"TILES", "C.COL", ">WORK"}));
    EXPECT_EQ(Column(3), Lines({""}));
    EXPECT_EQ(Columns[3].level, 3);
    EXPECT_TRUE(TrackBlank(3));
  });
  Tap(kHBarLeftX, kHBarY);
  Tap(kHBarRightX, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 2);
    EXPECT_EQ(Column(1), Lines({"TILES", "C.COL", ">WORK"}));
    EXPECT_EQ(Column(2), Lines({""}));
  });
  Close();
  EXPECT_EQ(Run(), "");
}

TEST_F(FileDialogTest, ChoosesAFileInTheRoot) {
  drive.MakeFile("ART.COL");
  drive.MakeDir("tiles");
  Tap(EntryX(1), RowY(1));
  EXPECT_EQ(Run(), "C:\\ART.COL");
}

TEST_F(FileDialogTest, OpensADirectoryAndChoosesAFileInIt) {
  drive.MakeDir("tiles/deep");
  drive.MakeFile("tiles/PLAIN.COL");
  drive.MakeDir("work");
  Tap(EntryX(1), RowY(1));
  Check([&] {
    EXPECT_EQ(Column(1), Lines({"C:\\", ">TILES", ">WORK"}));
    EXPECT_EQ(Column(2), Lines({"TILES", ">DEEP", "PLAIN.COL"}));
    EXPECT_EQ(Column(3), Lines({""}));
    EXPECT_EQ(PathLine(), "C:\\TILES\\*.col");
    EXPECT_EQ(LevelCount, 2);
    EXPECT_EQ(FirstLevel, 1);
    EXPECT_EQ(Columns[2].topPos, -1);
  });
  Tap(EntryX(2), RowY(1));
  Check([&] {
    EXPECT_EQ(Column(3), Lines({"DEEP"}));
    EXPECT_EQ(LevelCount, 3);
  });
  // Opening another directory of the root forgets the deeper ones.
  Tap(EntryX(1), RowY(2));
  Check([&] {
    EXPECT_EQ(Column(2), Lines({"WORK"}));
    EXPECT_EQ(Column(3), Lines({""}));
    EXPECT_EQ(LevelCount, 2);
    EXPECT_TRUE(Levels[3]->name.empty());
  });
  Tap(EntryX(1), RowY(1));
  Tap(EntryX(2), RowY(2));
  EXPECT_EQ(Run(), "C:\\TILES\\PLAIN.COL");
}

TEST_F(FileDialogTest, CloseButtonAfterOpeningDirectoriesChoosesNothing) {
  drive.MakeDir("tiles/work");
  drive.MakeFile("tiles/work/A.COL");
  Tap(EntryX(1), RowY(1));
  Tap(EntryX(2), RowY(1));
  Check([&] {
    EXPECT_EQ(Column(3), Lines({"WORK", "A.COL"}));
    EXPECT_EQ(PathLine(), "C:\\TILES\\WORK\\*.col");
  });
  Close();
  EXPECT_EQ(Run(), "");
}

// A press and release with no time between, bare or as the window gives
// them (a motion to the place before each button change), act once each:
// on the arrows of a column and of the bar under the columns, and on the
// close button.
TEST_F(FileDialogTest, TapsOnTheArrowsAndOnTheCloseButtonActOnce) {
  for (int i = 1; i <= 40; ++i) drive.MakeFile("a/b/c/d/e/f/F" + std::to_string(100 + i).substr(1) + ".COL");
  drive.Enter("a/b/c/d/e/f");
  const auto windowTap = [&](int16_t x, int16_t y) {
    host.Move(x, y).Press(Button::Left).Move(x, y).Release(Button::Left).Wait(30);
  };
  Tap(ArrowX(1), kDownArrowY);
  Check([&] { EXPECT_EQ(Columns[1].topPos, -2) << "one entry further"; });
  windowTap(ArrowX(1), kDownArrowY);
  Check([&] { EXPECT_EQ(Columns[1].topPos, -3) << "and one more"; });
  windowTap(ArrowX(1), kUpArrowY);
  Check([&] { EXPECT_EQ(Columns[1].topPos, -2) << "one entry back"; });
  Check([&] { EXPECT_EQ(FirstLevel, 7); });
  windowTap(kHBarLeftX, kHBarY);
  Check([&] { EXPECT_EQ(FirstLevel, 6) << "one level shallower"; });
  windowTap(kHBarRightX, kHBarY);
  Check([&] { EXPECT_EQ(FirstLevel, 7) << "and one deeper again"; });
  windowTap(kCloseX, kHBarY);
  EXPECT_EQ(Run(), "");
}

// A held arrow steps once at the press and then, after 400 ms, once every
// 50 ms for as long as it is held, never faster however fast the loop
// runs; the bar under the columns alike.
TEST_F(FileDialogTest, HeldArrowsStepAtTheirPressAndThenAtAPersonsPace) {
  for (int i = 1; i <= 150; ++i) drive.MakeFile("a/b/c/d/e/f/g/F" + std::to_string(1000 + i).substr(1) + ".COL");
  drive.Enter("a/b/c/d/e/f/g");
  struct Case {
    uint32_t holdMs;
    int steps;
  };
  // Held h ms: the press, then a step at 400, 450, ... up to h.
  const Case cases[] = {{1, 1}, {5, 1}, {300, 1}, {380, 1}, {430, 2}, {540, 4}, {980, 13}};
  int16_t top = -1;
  for (const Case& c : cases) {
    Hold(ArrowX(1), kDownArrowY, c.holdMs);
    Check([&, c, top] { EXPECT_EQ(Columns[1].topPos, top - c.steps) << "held " << c.holdMs << " ms"; });
    top = static_cast<int16_t>(top - c.steps);
  }
  Hold(ArrowX(1), kUpArrowY, 540);
  Check([&, top] { EXPECT_EQ(Columns[1].topPos, top + 4) << "the up arrow alike"; });
  Check([&] { EXPECT_EQ(FirstLevel, 8); });
  Hold(kHBarLeftX, kHBarY, 300);
  Check([&] { EXPECT_EQ(FirstLevel, 7) << "one level for a short hold"; });
  Hold(kHBarLeftX, kHBarY, 480);
  Check([&] { EXPECT_EQ(FirstLevel, 4) << "the press, then at 400 and 450 ms"; });
  Close();
  EXPECT_EQ(Run(), "");
}

TEST_F(FileDialogTest, HeldArrowsScrollToTheEnds) {
  for (int i = 1; i <= 14; ++i) drive.MakeFile("F" + std::to_string(100 + i).substr(1) + ".COL");
  Check([&] { EXPECT_EQ(Column(1).size(), 11u) << "the name and ten rows"; });
  Hold(ArrowX(1), kDownArrowY, 1500);
  Check([&] {
    EXPECT_EQ(Column(1), Lines({"C:\\", "F14.COL"}));
    EXPECT_EQ(Columns[1].topPos, -14);
    EXPECT_EQ(Levels[1]->firstShown, 14);
    EXPECT_EQ(Columns[1].thumb.y2, 227) << "the thumb at the bottom of the track";
  });
  Hold(ArrowX(1), kUpArrowY, 1500);
  Check([&] {
    EXPECT_EQ(Columns[1].topPos, -1);
    EXPECT_EQ(Column(1)[1], "F01.COL");
    EXPECT_EQ(Columns[1].thumb.y1, 147) << "the thumb at the top of the track";
  });
  Close();
  EXPECT_EQ(Run(), "");
}

TEST_F(FileDialogTest, AShorterListBlanksTheOldThumbInsideTheWindow) {
  for (int i = 1; i <= 150; ++i) drive.MakeFile("big/F" + std::to_string(1000 + i).substr(1) + ".COL");
  for (int i = 1; i <= 3; ++i) drive.MakeFile("small/S" + std::to_string(i) + ".COL");
  Tap(EntryX(1), RowY(1));
  // Column 2's thumb dragged a little down the 150 entries.
  host.Move(ArrowX(2), 160).Press(Button::Left).Wait(30).Move(ArrowX(2), 162).Wait(30).Release(Button::Left).Wait(30);
  Check([&] { EXPECT_LT(Columns[2].topPos, -5); });
  Tap(EntryX(1), RowY(2));
  Check([&] {
    EXPECT_EQ(Column(2), Lines({"SMALL", "S1.COL", "S2.COL", "S3.COL"}));
    EXPECT_EQ(Columns[2].thumb.y1, 147) << "the thumb at the top of the track";
  });
  Close();
  EXPECT_EQ(Run(), "") << "Run checks that the screen outside the window is as it was";
}

TEST_F(FileDialogTest, AWindowTooLargeForOneImageRecordPutsTheScreenBack) {
  // Four columns of 30 rows: the area under the window needs more than
  // 64 KB, more than one image record holds.
  drive.MakeFile("A.COL");
  const std::vector<uint8_t> screen = Shot();
  const uint32_t heap = m.machine.heap().Used();
  host.Check([&] { EXPECT_EQ(ScreenText(m.graphics, 31, 45, 5, 8), "A.COL"); }).Click(15, 357);
  EXPECT_EQ(SelectFile(0, 0, 30, 4, "*.col").str(), "");
  EXPECT_EQ(Shot(), screen);
  EXPECT_EQ(m.machine.heap().Used(), heap);
}

TEST_F(FileDialogTest, LowestRowsOfAnEntryAreaGiveTheEntryAfterTheLastShown) {
  for (int i = 1; i <= 14; ++i) drive.MakeFile("F" + std::to_string(100 + i).substr(1) + ".COL");
  Tap(ArrowX(1), kDownArrowY);
  Tap(ArrowX(1), kDownArrowY);
  // Rows 3..12 are shown; the box's last pixel rows above its bottom edge.
  Tap(EntryX(1), 244);
  EXPECT_EQ(Run(), "C:\\F13.COL");
}

TEST_F(FileDialogTest, OpeningFromTheLastColumnShiftsTheColumnsFirst) {
  drive.MakeFile("a/b/c/d/END.COL");
  Tap(EntryX(1), RowY(1));
  Tap(EntryX(2), RowY(1));
  Tap(EntryX(3), RowY(1));
  Check([&] {
    EXPECT_EQ(Column(1), Lines({"A", ">B"}));
    EXPECT_EQ(Column(2), Lines({"B", ">C"}));
    EXPECT_EQ(Column(3), Lines({"C", ">D"}));
    EXPECT_EQ(FirstLevel, 2);
    EXPECT_EQ(HBar.position, 2);
    EXPECT_EQ(LevelCount, 4);
    EXPECT_EQ(PathLine(), "C:\\A\\B\\C\\*.col");
  });
  Close();
  EXPECT_EQ(Run(), "");
}

TEST_F(FileDialogTest, HeldOnADirectoryInTheLastColumnWalksOnUntilAFile) {
  drive.MakeFile("a/b/c/d/END.COL");
  Tap(EntryX(1), RowY(1));
  Tap(EntryX(2), RowY(1));
  // C opens in the last column, then D under the pointer, then END.COL
  // under it is chosen.
  Hold(EntryX(3), RowY(1), 200);
  EXPECT_EQ(Run(), "C:\\A\\B\\C\\D\\END.COL");
}

TEST_F(FileDialogTest, HBarThumbDraggedBeyondTheDeepestLevelShowsBlankColumns) {
  drive.MakeFile("ART.COL");
  drive.MakeDir("tiles");
  Drag(kHBarThumbX, 630, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 8);
    EXPECT_EQ(HBar.position, 8);
    EXPECT_EQ(Columns[1].level, 8);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Column(i), Lines({""})) << i;
    EXPECT_TRUE(TrackBlank(1));
  });
  // Blank columns take no clicks.
  Tap(EntryX(1), RowY(1));
  Tap(ArrowX(1), kDownArrowY);
  Check([&] {
    EXPECT_EQ(LevelCount, 1);
    EXPECT_EQ(Columns[1].topPos, -1);
  });
  Drag(kHBarDeepestThumbX, 10, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 1);
    EXPECT_EQ(Column(1), Lines({"C:\\", "ART.COL", ">TILES"}));
  });
  Tap(EntryX(1), RowY(1));
  EXPECT_EQ(Run(), "C:\\ART.COL");
}

TEST_F(FileDialogTest, RightAndBothButtonsDoNothing) {
  for (int i = 1; i <= 12; ++i) drive.MakeFile("F" + std::to_string(100 + i).substr(1) + ".COL");
  drive.MakeDir("tiles");
  std::vector<uint8_t> opened;
  host.Wait(30);
  Check([&] { opened = Shot(); });
  for (const auto& [x, y] : {std::pair<int16_t, int16_t>{EntryX(1), RowY(1)},
                             {EntryX(1), 244},
                             {ArrowX(1), kDownArrowY},
                             {kHBarLeftX, kHBarY},
                             {kCloseX, kHBarY}}) {
    host.Click(x, y, Button::Right).Wait(30);
    host.Move(x, y).Press(Button::Right).Press(Button::Left).Wait(30);
    host.Release(Button::Left).Release(Button::Right).Wait(30);
  }
  Check([&] {
    EXPECT_TRUE(Shot() == opened) << "nothing was drawn";
    EXPECT_EQ(LevelCount, 1);
    EXPECT_EQ(Columns[1].topPos, -1);
  });
  Close();
  EXPECT_EQ(Run(), "");
}

// Nine levels: column 1 shows level 9, beyond the reach of HBar, whose
// thumb stands at its deepest place, 8, where the columns are. Level 10 can
// be opened, but its directories cannot.
TEST_F(FileDialogTest, NineLevelsDeepReachesLevelTenAndNoFurther) {
  drive.MakeDir("d1/d2/d3/d4/d5/d6/d7/d8/d9/d10");
  drive.MakeFile("d1/d2/d3/d4/d5/d6/d7/d8/d9/TEN.COL");
  drive.Enter("d1/d2/d3/d4/d5/d6/d7/d8");
  host.Wait(30);
  Check([&] {
    EXPECT_EQ(LevelCount, 9);
    EXPECT_EQ(FirstLevel, 9);
    EXPECT_EQ(HBar.position, 8);
    EXPECT_EQ(HBar.thumb.x1, kHBarDeepestThumbX - 15) << "the thumb drawn at position 8";
    EXPECT_EQ(Column(1), Lines({"D8", ">D9"}));
  });
  // Nothing deeper to shift to; no column may take a level past 10.
  Tap(kHBarRightX, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 9);
    for (int i = 1; i <= 3; ++i) EXPECT_LE(Columns[i].level, kMaxLevels) << i;
  });
  Tap(EntryX(1), RowY(1));
  Check([&] {
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(Column(2), Lines({"D9", ">D10", "TEN.COL"}));
    EXPECT_EQ(PathLine(), "C:\\D1\\D2\\D3\\D4\\D5\\D6\\D7\\D8\\D9\\*.col");
  });
  // There is no eleventh level for D10.
  Tap(EntryX(2), RowY(1));
  Check([&] {
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(Column(3), Lines({""}));
    EXPECT_EQ(PathLine(), "C:\\D1\\D2\\D3\\D4\\D5\\D6\\D7\\D8\\D9\\*.col");
  });
  Tap(kHBarLeftX, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 8);
    EXPECT_EQ(HBar.position, 8);
    EXPECT_EQ(Column(1), Lines({"D7", ">D8"}));
    EXPECT_EQ(Column(2), Lines({"D8", ">D9"}));
    EXPECT_EQ(Column(3), Lines({"D9", ">D10", "TEN.COL"}));
  });
  // The last column shows level 10: HBar goes no further.
  Tap(kHBarRightX, kHBarY);
  Tap(EntryX(3), RowY(1));
  Check([&] {
    EXPECT_EQ(FirstLevel, 8);
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(Column(3), Lines({"D9", ">D10", "TEN.COL"}));
  });
  Tap(EntryX(3), RowY(2));
  EXPECT_EQ(Run(), "C:\\D1\\D2\\D3\\D4\\D5\\D6\\D7\\D8\\D9\\TEN.COL");
}

// Thirty levels: the dialog opens at level 10, whose directories cannot be
// opened, and afterwards puts back the working directory whose DOS form no
// 255-character text can hold.
TEST_F(FileDialogTest, FarTooDeepOpensAtLevelTenAndReturnsThereExactly) {
  std::string path = "leveldir";
  for (int i = 1; i < 30; ++i) path += "/leveldir";
  drive.MakeDir(path);
  drive.Enter(path);
  ASSERT_GT(m.machine.disk().CurrentDir().size(), 255u);
  std::string tenth = "C:";
  for (int i = 1; i < 10; ++i) tenth += "\\LEVELDIR";
  host.Wait(30);
  Check([&] {
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(FirstLevel, 10);
    EXPECT_EQ(HBar.position, 8);
    EXPECT_EQ(HBar.thumb.x1, kHBarDeepestThumbX - 15);
    EXPECT_EQ(Column(1), Lines({"LEVELDIR", ">LEVELDIR"}));
    EXPECT_EQ(PathLine(), "< " + tenth.substr(tenth.size() - 50)) << "the last 50 characters, without the mask";
  });
  Tap(EntryX(1), RowY(1));
  // One level shallower, the last column would show level 11: it shows none.
  Tap(kHBarLeftX, kHBarY);
  Check([&] {
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(FirstLevel, 9);
    EXPECT_EQ(HBar.position, 8);
    EXPECT_EQ(Column(1), Lines({"LEVELDIR", ">LEVELDIR"}));
    EXPECT_EQ(Column(2), Lines({"LEVELDIR", ">LEVELDIR"}));
    EXPECT_EQ(Column(3), Lines({""}));
    EXPECT_EQ(Columns[3].level, 0);
    EXPECT_TRUE(TrackBlank(3));
  });
  // The thumb is grabbed where it is shown and takes the columns to the root.
  Drag(kHBarDeepestThumbX, 10, kHBarY);
  Check([&] {
    EXPECT_EQ(FirstLevel, 1);
    EXPECT_EQ(HBar.position, 1);
    EXPECT_EQ(Column(1)[0], "C:\\");
    EXPECT_EQ(Column(3), Lines({"LEVELDIR", ">LEVELDIR"}));
  });
  Close();
  EXPECT_EQ(Run(), "");
}

TEST_F(FileDialogTest, PathLineCutsAMaskThatDoesNotFitAtTheLimit) {
  const std::string path = "aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee";
  drive.MakeDir(path);
  drive.Enter(path);
  host.Wait(30);
  Check([&] {
    EXPECT_EQ(PathLine(), "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\*.") << "50 characters";
    for (int16_t y = 108; y <= 115; ++y) {
      for (int16_t x = 520; x <= 545; ++x) EXPECT_NE(m.Pixel(x, y), 0) << x << "," << y;
    }
  });
  Close();
  EXPECT_EQ(Run(), "");
}

}  // namespace
