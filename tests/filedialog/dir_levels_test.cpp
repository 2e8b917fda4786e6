/*
 * Checks how the current DOS directory is split into numbered levels and how each level is filled
 * with matching files and subdirectories. Every test builds a real directory tree, which the
 * emulated machine sees as drive C:. SplitCurrentPath sets CurrentDir, LevelCount and the level
 * names; ListLevel then reads a directory through those names, so the split has to come first.
 * Levels, LevelCount and CurrentDir are globals shared with the code under test, and the fixture
 * sets up the levels again for each test. Levels and their entries are numbered from 1.
 */
#include "filedialog/dir_levels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "support/fresh_machine.h"
#include "support/ordinary_user.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A fresh machine whose drive C: is a throwaway tree, which is also the
// working directory.
class DirLevelsTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the machine whose heap supplies the level buffers already
  // exists.
  DirLevelsTest() { InitLevels(); }

  void MakeFile(const std::string& path) { drive_.MakeFile(path); }
  void MakeDir(const std::string& path) { drive_.MakeDir(path); }
  void Enter(const std::string& path) { drive_.Enter(path); }
  std::string DosCurrentDir() { return m_.machine.disk().CurrentDir(); }

  // Entries 1..count of level k; checks that the ones after count are empty.
  Names Entries(uint8_t k) {
    // The slots past count are checked up to kMaxEntries, so a name left from an earlier, longer
    // listing fails the test even though count hides it.
    const DirLevel& level = *Levels[k];
    for (int e = level.count + 1; e <= kMaxEntries; ++e) EXPECT_TRUE(level.entries[e].empty()) << e;
    Names names;
    for (int e = 1; e <= level.count; ++e) names.push_back(level.entries[e]);
    return names;
  }
  // Writes from entry 1 and leaves count alone; a caller that reads back with Entries must set
  // count itself.
  void Fill(uint8_t k, const Names& names) {
    for (size_t i = 0; i < names.size(); ++i) Levels[k]->entries[i + 1] = names[i];
  }

  // Declaration order matters: root_ and m_ are initialised from drive_, and the machine is
  // destroyed before the tree it uses.
  TempDrive drive_;
  const std::string& root_ = drive_.root;
  FreshMachine m_{false, drive_.root};
};

TEST_F(DirLevelsTest, RootIsOneLevel) {
  SplitCurrentPath();
  EXPECT_EQ(CurrentDir.str(), "C:\\");
  EXPECT_EQ(LevelCount, 1);
  EXPECT_EQ(Levels[1]->name.str(), "C:\\");
  EXPECT_EQ(LevelPath(1).str(), "C:\\");
  EXPECT_TRUE(Levels[2]->name.empty());
}

TEST_F(DirLevelsTest, ThreeLevelsSplitAndListBackToTheSamePaths) {
  MakeDir("tiles/work");
  Enter("tiles/work");
  SplitCurrentPath();
  EXPECT_EQ(CurrentDir.str(), "C:\\TILES\\WORK");
  ASSERT_EQ(LevelCount, 3);
  EXPECT_EQ(Names({Levels[1]->name, Levels[2]->name, Levels[3]->name}), Names({"C:\\", "TILES", "WORK"}));
  // The root name already ends in a backslash, so a separator is added only from level 3 on: "C:\"
  // + "TILES", then "\" + "WORK".
  EXPECT_EQ(Names({LevelPath(1), LevelPath(2), LevelPath(3)}), Names({"C:\\", "C:\\TILES", "C:\\TILES\\WORK"}));

  for (uint8_t k = 1; k <= LevelCount; ++k) {
    ListLevel(k, "*.col");
    EXPECT_EQ(DosCurrentDir(), "C:\\TILES\\WORK") << "listing leaves the current directory alone";
  }
  // Names come back in upper case, and a subdirectory carries a lower-case "d" as its marker.
  EXPECT_EQ(Entries(1), Names({"TILESd"}));
  EXPECT_EQ(Entries(2), Names({"WORKd"}));
  EXPECT_EQ(Entries(3), Names());
}

TEST_F(DirLevelsTest, TenLevelsAtMost) {
  // Nine directories plus the root give exactly ten levels.
  MakeDir("a/b/c/d/e/f/g/h/i");
  Enter("a/b/c/d/e/f/g/h/i");
  SplitCurrentPath();
  EXPECT_EQ(LevelCount, 10);
  EXPECT_EQ(CurrentDir.str(), "C:\\A\\B\\C\\D\\E\\F\\G\\H\\I");

  // Deeper than ten levels, the dialog opens at the ancestor on level 10.
  MakeDir("a/b/c/d/e/f/g/h/i/j/k/l");
  Enter("a/b/c/d/e/f/g/h/i/j/k/l");
  SplitCurrentPath();
  EXPECT_EQ(LevelCount, 10);
  EXPECT_EQ(Levels[10]->name.str(), "I");
  EXPECT_EQ(CurrentDir.str(), "C:\\A\\B\\C\\D\\E\\F\\G\\H\\I");
  EXPECT_EQ(LevelPath(10).str(), CurrentDir.str());
  ListLevel(10, "*.col");
  EXPECT_EQ(Entries(10), Names({"Jd"}));
}

TEST_F(DirLevelsTest, ListsMatchingFilesThenPlainSubdirectories) {
  MakeFile("tiles.col");
  MakeFile("OTHER.COL");
  MakeFile("notes.txt");
  MakeFile(".hidden.col");
  MakeFile("locked.col");
  // Owner read alone makes the file read-only for DOS.
  fs::permissions(root_ + "/locked.col", fs::perms::owner_read);
  MakeDir("work");
  MakeDir("sets.col");
  MakeDir(".git");
  MakeDir("longname.dir");
  MakeFile("work/inner.col");
  SplitCurrentPath();
  ListLevel(1, "*.col");
  // Read-only files count as ordinary; hidden names never appear; every
  // subdirectory appears whatever the mask, the 12-character one with its
  // marker as the 13th character.
  EXPECT_EQ(Entries(1), Names({"LOCKED.COL", "LONGNAME.DIRd", "OTHER.COL", "SETS.COLd", "TILES.COL", "WORKd"}));
  // Three files and three directories; work/inner.col is absent because a listing does not
  // descend.
  EXPECT_EQ(Levels[1]->count, 6);
}

TEST_F(DirLevelsTest, RelistingLeavesNoStaleEntries) {
  MakeFile("a.col");
  MakeFile("b.col");
  MakeDir("sub");
  SplitCurrentPath();
  ListLevel(1, "*.col");
  ASSERT_EQ(Levels[1]->count, 3);
  fs::remove(root_ + "/a.col");
  fs::remove(root_ + "/b.col");
  fs::remove(root_ + "/sub");
  ListLevel(1, "*.col");
  EXPECT_EQ(Levels[1]->count, 0);
  // With count at 0, Entries checks every slot, including the three filled before.
  EXPECT_EQ(Entries(1), Names());
}

TEST_F(DirLevelsTest, RemovedDirectoryListsNothing) {
  MakeFile("root.col");
  MakeDir("gone");
  Enter("gone");
  SplitCurrentPath();
  ASSERT_EQ(LevelCount, 2);
  // Removed after the split, so level 2 still names a directory that no longer exists. Level 1
  // must still list although the current directory is gone.
  fs::remove(root_ + "/gone");
  ListLevel(1, "*.col");
  EXPECT_EQ(Entries(1), Names({"ROOT.COL"}));
  ListLevel(2, "*.col");
  EXPECT_EQ(Entries(2), Names());
}

// Permissions bind here, so this runs as an ordinary user: a current
// directory closed to its user opens the dialog at the nearest ancestor
// that can be listed, and lists nothing itself.
TEST_F(DirLevelsTest, DirectoryWithoutPermissionListsNothing) {
  MakeFile("root.col");
  MakeFile("closed/inner.col");
  Enter("closed");
  // The ordinary user must be able to read and search the root, or level 1 could not be listed
  // either.
  ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
  fs::permissions(root_ + "/closed", fs::perms::none);
  // The result tells which step failed: 1 for the split, 2 for the root listing, 3 for entries
  // found in the closed directory.
  const int result = AsOrdinaryUser([&] {
    SplitCurrentPath();
    if (CurrentDir.str() != "C:\\" || LevelCount != 1) return 1;
    ListLevel(1, "*.col");
    if (Entries(1) != Names({"CLOSEDd", "ROOT.COL"})) return 2;
    // The split stopped at the root, so level 2 is set up by hand to make ListLevel try the closed
    // directory itself.
    LevelCount = 2;
    Levels[2]->name = "CLOSED";
    ListLevel(2, "*.col");
    return Entries(2).empty() ? 0 : 3;
  });
  // Access is restored before the result is checked, so the directory can be entered and deleted
  // again whatever the outcome.
  fs::permissions(root_ + "/closed", fs::perms::owner_all);
  Enter("");
  EXPECT_EQ(result, 0);
}

TEST_F(DirLevelsTest, FullLevelKeepsEverySubdirectory) {
  char name[16];
  // 160 files and 5 directories exceed the 150 entries by 15. Files give way: 150 - 5 leaves room
  // for 145, F000 to F144.
  for (int i = 0; i < 160; ++i) {
    std::snprintf(name, sizeof name, "f%03d.col", i);
    MakeFile(name);
  }
  for (int i = 0; i < 5; ++i) MakeDir("dir" + std::to_string(i));
  SplitCurrentPath();
  ListLevel(1, "*.col");
  ASSERT_EQ(Levels[1]->count, 150);
  Names entries = Entries(1);
  // The 145 first files in order, then the five directories.
  EXPECT_EQ(entries[0], "DIR0d");
  EXPECT_EQ(entries[4], "DIR4d");
  EXPECT_EQ(entries[5], "F000.COL");
  EXPECT_EQ(entries[149], "F144.COL");
}

TEST_F(DirLevelsTest, TooManySubdirectoriesKeepsTheFirst150) {
  char name[16];
  for (int i = 0; i < 155; ++i) {
    std::snprintf(name, sizeof name, "d%03d", i);
    MakeDir(name);
  }
  // A.COL would sort ahead of D000d, so finding D000d first shows that the file got no place.
  MakeFile("a.col");
  SplitCurrentPath();
  ListLevel(1, "*.col");
  ASSERT_EQ(Levels[1]->count, 150);
  Names entries = Entries(1);
  EXPECT_EQ(entries[0], "D000d");
  EXPECT_EQ(entries[149], "D149d");
}

TEST_F(DirLevelsTest, SortOrder) {
  // Each pair holds the input and its expected order. Comparison goes character by character:
  // LONGNAME.DIRd precedes LONGNAME.DId because "R" (82) is below "d" (100) at the twelfth
  // character. "\xE4" is 228 unsigned and follows "Z" (90); as a signed char it would be negative
  // and come first.
  const std::vector<std::pair<Names, Names>> cases = {
      // The marker takes part: "." (46) and "B" (66) come before "d" (100).
      {{"TILESd", "TILES.COL"}, {"TILES.COL", "TILESd"}},
      {{"Ad", "AB.COL"}, {"AB.COL", "Ad"}},
      {{"A.COL", "AB.COL", "Ad", "Bd"}, {"A.COL", "AB.COL", "Ad", "Bd"}},
      {{"ZETA.COL", "MIDd", "ALPHA", "B.COL"}, {"ALPHA", "B.COL", "MIDd", "ZETA.COL"}},
      // A beginning is smaller; codes compare unsigned.
      {{"AB", "A"}, {"A", "AB"}},
      {{"\xE4.COL", "Z.COL"}, {"Z.COL", "\xE4.COL"}},
      {{"LONGNAME.DIRd", "LONGNAME.DIR", "A", "LONGNAME.DId"},
       {"A", "LONGNAME.DIR", "LONGNAME.DIRd", "LONGNAME.DId"}},
      {{"ONLY.COL"}, {"ONLY.COL"}},
  };
  for (const auto& [input, sorted] : cases) {
    // Cases differ in length; without clearing, a two-name case after a four-name one would leave
    // old names in slots 3 and 4.
    ClearLevel(1);
    Fill(1, input);
    Levels[1]->count = static_cast<uint8_t>(input.size());
    SortLevel(1, static_cast<uint8_t>(input.size()));
    EXPECT_EQ(Entries(1), sorted) << input[0];
  }
}

TEST_F(DirLevelsTest, SortTouchesOnlyTheFirstN) {
  Fill(1, {"C", "B", "A"});
  // Only C and B are exchanged; A stays third although it is the smallest. A length of 0 must
  // change nothing.
  SortLevel(1, 2);
  EXPECT_EQ(Names({Levels[1]->entries[1], Levels[1]->entries[2], Levels[1]->entries[3]}), Names({"B", "C", "A"}));
  SortLevel(1, 0);
  EXPECT_EQ(Levels[1]->entries[1].str(), "B");
}

TEST_F(DirLevelsTest, ClearLevelForgetsEverything) {
  MakeDir("sub");
  SplitCurrentPath();
  ListLevel(1, "*.col");
  // Any value other than the reset value 1 would do, so that the check below can tell a reset from
  // an untouched field.
  Levels[1]->firstShown = 7;
  ClearLevel(1);
  EXPECT_EQ(Levels[1]->firstShown, 1);
  EXPECT_EQ(Levels[1]->count, 0);
  EXPECT_TRUE(Levels[1]->name.empty());
  EXPECT_EQ(Entries(1), Names());
}

TEST_F(DirLevelsTest, BuffersComeFromTheHeapAndGoBackToItsBase) {
  MakeFile("a.col");
  MakeDir("sub");
  platform::Heap& heap = m_.machine.heap();
  uint32_t base = heap.Used();
  platform::HeapMark mark = heap.Mark();
  // The constructor has already allocated one set of levels, which base includes. This second set
  // lies above the mark, so releasing to the mark frees it alone.
  InitLevels();
  EXPECT_EQ(heap.Used(), base + kMaxLevels * sizeof(DirLevel));
  SplitCurrentPath();
  ListLevel(1, "*.col");
  EXPECT_EQ(Levels[1]->count, 2);
  // Unchanged use shows that splitting and listing leave nothing further on the heap.
  EXPECT_EQ(heap.Used(), base + kMaxLevels * sizeof(DirLevel));
  heap.Release(mark);
  EXPECT_EQ(heap.Used(), base);
  // Released without being destroyed, a level must own nothing outside its
  // block: its names and entries hold their characters in place.
  EXPECT_TRUE(std::is_trivially_destructible_v<DirLevel>);
  EXPECT_EQ(sizeof(EntryText), 14u) << "a length and 13 characters";
}

}  // namespace
