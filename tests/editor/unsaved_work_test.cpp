#include "editor/unsaved_work.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "tilefile/tile_file_format.h"
#include "hosts/scripted_host.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/files.h"
#include "support/sample_tiles.h"
#include "support/screen_text.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& path) {
  const std::string content = FileContent(path);
  return std::vector<uint8_t>(content.begin(), content.end());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A copy written by another editor that has ended since; its path.
std::string EndedEditorsCopy(const RecoveryFolder& folder, const RecoveryRecord& record) {
  HeldCopy copy;
  EXPECT_TRUE(folder.Write(record, copy).Ok());
  return copy.Path();
}

TileSetImage SetOf(const TileImages& images) {
  TileSetImage set{};
  for (size_t i = 0; i < images.size(); ++i) std::copy(images[i].begin(), images[i].end(), set.begin() + i * kTileImageBytes);
  return set;
}

// The editor on a throwaway drive, keeping its copies in a folder of the
// drive that the file window never needs to show.
struct EditorKeepingCopies : ::testing::Test {
  TempDrive drive;
  std::string folder = drive.root + "/.state/kalder";
  platform::ScriptedHost host;
  platform::Machine machine{host, drive.root};

  EditorKeepingCopies() {
    KeepCopiesIn(folder);
    platform::UseMachine(&machine);
    host.Wait(5);
  }
  ~EditorKeepingCopies() override {
    platform::UseMachine(nullptr);
    KeepCopiesIn("");
  }

  std::vector<std::string> Copies() const { return RecoveryFolder(folder).Copies(); }
  RecoveryRecord Newest() const {
    RecoveryRecord record;
    const std::vector<std::string> copies = Copies();
    EXPECT_FALSE(copies.empty());
    if (!copies.empty()) {
      EXPECT_TRUE(RecoveryFolder::Read(copies.front(), record));
    }
    return record;
  }
  void Paint(int row, int column) { host.Click(GridCellX(column), GridCellY(row)).Wait(20); }
  void ClickTool(Tool tool) { host.Click(ToolX(tool), kToolY).Wait(20); }
  // Runs the program to its end; what it said on standard error goes to err.
  int Run(std::string& err, const std::string& tileFile = std::string()) {
    testing::internal::CaptureStderr();
    const int code = RunProgram(tileFile);
    err = testing::internal::GetCapturedStderr();
    return code;
  }
};

// Painting makes a copy within a second of machine time, mid-stroke too;
// Quit leaves it and names it; the copy is the set, outside the heap.
TEST_F(EditorKeepingCopies, AChangeIsCopiedAndQuitLeavesTheCopyNamed) {
  uint32_t heapBase = 0;
  host.Check([&] { heapBase = machine.heap().Used(); });
  Paint(0, 0);
  host.Check([&] {
    ASSERT_EQ(Copies().size(), 1u) << "copied at the change";
    const std::string name = fs::path(Copies()[0]).filename().string();
    EXPECT_EQ(name.rfind("NO_NAME-", 0), 0u) << name;
    EXPECT_EQ(Newest().set, SlotsNow());
    EXPECT_EQ(Newest().setName, "NO_NAME");
    EXPECT_EQ(machine.heap().Used(), heapBase) << "the copy takes nothing of the program's heap";
  });
  // A stroke still under way is copied once a second has passed.
  host.Move(GridCellX(5), GridCellY(5)).Press(Button::Left).Wait(50).Move(GridCellX(6), GridCellY(5)).Wait(1100);
  host.Check([&] {
    EXPECT_EQ(Newest().set, SlotsNow()) << "the stroke is copied before its release";
    EXPECT_EQ(Copies().size(), 1u) << "one copy for the run";
  });
  host.Release(Button::Left).Wait(20);
  ClickTool(Tool::Quit);
  std::string err;
  EXPECT_EQ(Run(err), 0);
  ASSERT_EQ(Copies().size(), 1u) << "Quit leaves the copy";
  EXPECT_EQ(err, "kalder: the unsaved set is kept in " + Copies()[0] + "; kalder --recover opens it\n");
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "the folder is the user's alone";
}

// A state folder whose path holds a newline is named on one line, quoted
// as a shell would read it back.
TEST_F(EditorKeepingCopies, TheQuitLineQuotesTheCopysPath) {
  KeepCopiesIn(drive.root + "/state\nhome/kalder");
  Paint(0, 0);
  ClickTool(Tool::Quit);
  std::string err;
  EXPECT_EQ(Run(err), 0);
  const std::vector<std::string> copies = RecoveryFolder(drive.root + "/state\nhome/kalder").Copies();
  ASSERT_EQ(copies.size(), 1u);
  const std::string name = fs::path(copies[0]).filename().string();
  EXPECT_EQ(err, "kalder: the unsaved set is kept in '" + drive.root + "/state'$'\\n''home/kalder/" + name +
                     "'; kalder --recover opens it\n");
}

// A clean Save, a Load, and Undo back to the saved set each leave no copy;
// a run that changes nothing makes none and says nothing.
TEST_F(EditorKeepingCopies, SavedWorkKeepsNoCopy) {
  WriteBytes(drive.root + "/SET.COL", EncodeTileFile(SampleTiles()));
  Paint(1, 1);
  host.Check([&] { EXPECT_EQ(Copies().size(), 1u); });
  ClickTool(Tool::Save);
  host.Type("ZZ").Key(13).Wait(20).Check([&] { EXPECT_TRUE(Copies().empty()) << "a clean Save removes the copy"; });
  Paint(2, 2);
  host.Check([&] { EXPECT_EQ(Copies().size(), 1u); });
  host.Ctrl('Z').Wait(20).Check([&] { EXPECT_TRUE(Copies().empty()) << "undone back to the saved set"; });
  Paint(3, 3);
  ClickTool(Tool::Load);
  host.Click(150, 148).Wait(20);  // SET.COL, before ZZ.COL
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "C:\\SET.COL");
    EXPECT_TRUE(Copies().empty()) << "a Load removes the copy";
  });
  ClickTool(Tool::Quit);
  std::string err;
  EXPECT_EQ(Run(err), 0);
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(err, "");
}

// The window closed in the middle of a stroke: the copy is taken as the
// slots stand. A run that ends without a word (killed) leaves its last copy.
TEST_F(EditorKeepingCopies, AClosedWindowOrAKilledRunLeavesTheLastCopy) {
  TileSetImage shown{};
  host.Move(GridCellX(2), GridCellY(2)).Press(Button::Left).Wait(50).Move(GridCellX(3), GridCellY(2)).Wait(50);
  host.Check([&] { shown = SlotsNow(); }).Close();
  std::string err;
  EXPECT_EQ(Run(err), 0);
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_NE(err.find(Copies()[0]), std::string::npos) << err;
  EXPECT_EQ(Newest().set, shown) << "the stroke under way is in the copy";
  fs::remove(Copies()[0]);

  Paint(4, 4);
  // The script ends with a button held, as a run killed mid-stroke ends;
  // the stroke under way was copied within a second all the same.
  host.Move(GridCellX(9), GridCellY(9)).Press(Button::Left).Wait(20).Check([&] { shown = SlotsNow(); });
  EXPECT_THROW(RunProgram(), platform::ScriptExhausted);
  ASSERT_EQ(Copies().size(), 1u) << "the killed run's copy stays";
  EXPECT_EQ(Newest().set, shown) << "as it was last written";
}

// Only the ten newest copies stay: an old one goes, the run's own never.
TEST_F(EditorKeepingCopies, AtMostTenCopiesAreKept) {
  const RecoveryFolder copies(folder);
  RecoveryRecord old{SetOf(SampleTiles()), "C:\\OLD.COL", drive.root, ""};
  std::vector<std::string> written;
  for (int i = 0; i < 12; ++i) {
    const std::string copy = EndedEditorsCopy(copies, old);
    written.push_back(copy);
    // Copies of one set in one second get names of their own.
    EXPECT_EQ(Copies().size(), std::min<size_t>(written.size(), 10)) << copy;
    const fs::file_time_type when = fs::file_time_type::clock::now() - std::chrono::hours(24 - i);
    fs::last_write_time(copy, when);
  }
  Paint(0, 0);
  ClickTool(Tool::Quit);
  std::string err;
  EXPECT_EQ(Run(err), 0);
  const std::vector<std::string> kept = Copies();
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(Newest().setName, "NO_NAME") << "the run's copy is the newest";
  EXPECT_EQ(kept.back(), written[3]) << "the oldest went first";
}

// A set loaded from its folder, changed, left unsaved: recovering it from
// anywhere puts it back under its name, unsaved, and Save writes it home.
TEST_F(EditorKeepingCopies, RecoveringOpensTheNewestCopyWhereTheSetBelongs) {
  drive.MakeDir("tiles");
  drive.MakeDir("elsewhere");
  WriteBytes(drive.root + "/tiles/road.col", EncodeTileFile(SampleTiles()));
  uint32_t heapBase = 0;
  TileSetImage painted{};
  Paint(7, 7);
  host.Check([&] { painted = SlotsNow(); });
  ClickTool(Tool::Quit);
  std::string err;
  ASSERT_EQ(Run(err, drive.root + "/tiles/road.col"), 0);
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(fs::path(Copies()[0]).filename().string().rfind("ROAD-", 0), 0u) << Copies()[0];

  drive.Enter("elsewhere");
  host.Check([&] {
    EXPECT_EQ(SlotsNow(), painted);
    EXPECT_EQ(CurrentFileName.str(), "C:\\TILES\\ROAD.COL");
    EXPECT_EQ(machine.disk().CurrentDir(), "C:\\TILES");
    EXPECT_EQ(host.Title(), "Kalder - ROAD *") << "recovered work is not saved";
    ExpectGridMatchesSlot();
    heapBase = machine.heap().Used();
  });
  host.Ctrl('Z').Wait(20).Check([&] {
    EXPECT_NE(SlotsNow(), painted) << "the recovery is a step Undo takes back";
    EXPECT_EQ(machine.heap().Used(), heapBase);
  });
  host.Ctrl('Y').Wait(20);
  ClickTool(Tool::Save);
  host.Key(13).Wait(20);
  ClickTool(Tool::Quit);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramRecovering(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Copies().empty()) << "saved: the copy is gone";
  EXPECT_EQ(fs::directory_iterator(drive.root + "/elsewhere"), fs::directory_iterator()) << "nothing written here";
  const platform::ErrorOr<TileFile> file = DecodeTileFile(Bytes(drive.root + "/tiles/road.col"));
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(SetOf(file.Value().images), painted) << "road.col holds the recovered set";
}

// Recovered work is not on the disk, even when it looks like the empty set
// the editor starts with: it stays marked and copied until it is saved.
TEST_F(EditorKeepingCopies, ARecoveredSetStaysUnsavedWhateverItHolds) {
  TileSetImage empty{};
  host.Check([&] { empty = SlotsNow(); });
  ClickTool(Tool::Quit);
  std::string err;
  ASSERT_EQ(Run(err), 0);
  const std::string copy = EndedEditorsCopy(RecoveryFolder(folder), RecoveryRecord{empty, "C:\\W.COL", drive.root, ""});
  host.Check([&] { EXPECT_EQ(host.Title(), "Kalder - W *"); });
  ClickTool(Tool::Quit);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramRecovering(), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Copies(), std::vector<std::string>{copy});
}

// A link's set opens under its name, unsaved, in the current directory.
// It is in the link still, so it gets no copy until it is changed, and the
// copy of earlier work stays as it was: the link's set never takes its place.
TEST_F(EditorKeepingCopies, ALinksSetGetsNoCopyUntilItIsChanged) {
  const std::string earlier = EndedEditorsCopy(RecoveryFolder(folder), RecoveryRecord{SetOf(SampleTiles()), "C:\\W.COL", drive.root, ""});
  const std::string earlierBytes = FileContent(earlier);
  SharedSet shared;
  shared.images = SampleTiles();
  shared.name = "ROAD.COL";
  host.Wait(1500).Check([&] {
    EXPECT_EQ(SlotsNow(), SetOf(shared.images));
    EXPECT_EQ(CurrentFileName.str(), "ROAD.COL");
    EXPECT_EQ(host.Title(), "Kalder - ROAD *") << "not saved";
    ExpectGridMatchesSlot();
    EXPECT_EQ(Copies(), std::vector<std::string>{earlier}) << "no copy of the link's set";
  });
  Paint(0, 0);
  host.Check([&] {
    EXPECT_EQ(Copies().size(), 2u) << "changed, it is the user's work";
    EXPECT_EQ(Newest().setName, "ROAD.COL");
  });
  host.Ctrl('Z').Wait(20).Check([&] {
    EXPECT_EQ(Copies(), std::vector<std::string>{earlier}) << "back as the link holds it";
  });
  host.Ctrl('Z').Wait(20).Check([&] { EXPECT_NE(SlotsNow(), SetOf(shared.images)) << "opening is a step"; });
  host.Ctrl('Y').Wait(20);
  ClickTool(Tool::Save);
  host.Key(13).Wait(20);
  ClickTool(Tool::Quit);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramWithSet(shared), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Copies(), std::vector<std::string>{earlier});
  EXPECT_EQ(FileContent(earlier), earlierBytes);
  const platform::ErrorOr<TileFile> file = DecodeTileFile(Bytes(drive.root + "/ROAD.COL"));
  ASSERT_TRUE(file.Ok()) << "Save writes into the current directory";
  EXPECT_TRUE(file.Value().images == shared.images);
}

// A link that was not opened: the error box says why, over an empty set
// that is not marked changed.
TEST_F(EditorKeepingCopies, ALinkRefusedShowsTheErrorBoxOverAnEmptySet) {
  host.Check([&] {
    EXPECT_EQ(ScreenText(machine.graphics(), 420, 65, 24, 4), kLinkDamaged);
    EXPECT_EQ(host.Title(), "Kalder - NO_NAME");
  });
  host.Move(400, 88).Press(Button::Left);
  for (int16_t x = 404; x <= 632; x += 4) host.Wait(3).Move(x, 88);
  host.Wait(3).Release(Button::Left).Wait(20);
  ClickTool(Tool::Quit);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramRefusing(kLinkDamaged), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Copies().empty());
}

// A stroke held still, with no input coming, is copied within a second
// of its last cell all the same.
TEST_F(EditorKeepingCopies, AStrokeHeldStillIsCopiedWithinASecond) {
  host.Move(GridCellX(0), GridCellY(0)).Press(Button::Left).Wait(20);
  for (int column = 1; column < kGridSize; ++column) host.Move(GridCellX(column), GridCellY(0)).Wait(20);
  host.Still(1100).Check([&] {
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(Newest().set, SlotsNow()) << "all twenty cells, the button still down";
  });
  host.Release(Button::Left).Wait(20);
  ClickTool(Tool::Quit);
  std::string err;
  EXPECT_EQ(Run(err), 0);
}

// Another editor's copy, and the folder it was edited in, are taken by
// their host paths: a folder made beside them later, which takes over
// their DOS aliases, changes nothing of where Save writes.
TEST_F(EditorKeepingCopies, ACopyFindsItsFolderAndFileByTheirRealNames) {
  drive.MakeDir("tiles_project_b");
  drive.MakeDir("elsewhere");
  WriteBytes(drive.root + "/tiles_project_b/my road b.col", EncodeTileFile(SampleTiles()));
  TileSetImage painted{};
  Paint(7, 7);
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "C:\\TILES_~1\\MYROAD~1.COL");
    painted = SlotsNow();
  });
  ClickTool(Tool::Quit);
  std::string err;
  ASSERT_EQ(Run(err, drive.root + "/tiles_project_b/my road b.col"), 0);
  drive.MakeDir("tiles_project_a");
  WriteBytes(drive.root + "/tiles_project_b/my road a.col", EncodeTileFile(SampleTiles()));

  drive.Enter("elsewhere");
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "C:\\TILES_~2\\MYROAD~2.COL") << "the names the listing gives them now";
    EXPECT_EQ(machine.disk().CurrentDir(), "C:\\TILES_~2");
  });
  ClickTool(Tool::Save);
  host.Key(13).Wait(20);
  ClickTool(Tool::Quit);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramRecovering(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(fs::directory_iterator(drive.root + "/tiles_project_a"), fs::directory_iterator()) << "nothing written there";
  EXPECT_EQ(Bytes(drive.root + "/tiles_project_b/my road a.col"), EncodeTileFile(SampleTiles())) << "the other file as it was";
  const platform::ErrorOr<TileFile> file = DecodeTileFile(Bytes(drive.root + "/tiles_project_b/my road b.col"));
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(SetOf(file.Value().images), painted) << "the set's own file holds the recovered set";
}

// A copy with a set name no editor could hold is refused as any copy that
// cannot be read, and the next one opens.
TEST_F(EditorKeepingCopies, ACopyWithAnImpossibleNameIsPassedBy) {
  const std::string good =
      EndedEditorsCopy(RecoveryFolder(folder), RecoveryRecord{SetOf(SampleTiles()), "C:\\GOOD.COL", drive.root, ""});
  const std::string crafted = folder + "/AAAAAAAA-20261218-120000.col";
  std::string bytes = FileContent(good).substr(0, kTileFileBytes);
  for (const std::string& field : {std::string("KALDER RECOVERY COPY"), "C:\\" + std::string(5000, 'A') + ".COL",
                                   drive.root, std::string()}) {
    bytes += field + '\0';
  }
  WriteBytes(crafted, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  fs::last_write_time(good, fs::last_write_time(crafted) - std::chrono::seconds(5));
  host.Check([&] { EXPECT_EQ(CurrentFileName.str(), "C:\\GOOD.COL"); });
  ClickTool(Tool::Quit);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramRecovering(), 0);
  testing::internal::GetCapturedStderr();
}

// Twelve editors quit with sets unsaved while one goes on: the ten newest
// copies stay, and the running editor's, however old, is never removed.
TEST_F(EditorKeepingCopies, ARunningEditorsCopyOutlivesThePruning) {
  Paint(0, 0);
  host.Check([&] {
    ASSERT_EQ(Copies().size(), 1u);
    const std::string own = Copies()[0];
    fs::last_write_time(own, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const RecoveryFolder copies(folder);
    for (int i = 0; i < 12; ++i) EndedEditorsCopy(copies, RecoveryRecord{SetOf(SampleTiles()), "C:\\OTHER.COL", drive.root, ""});
    EXPECT_TRUE(fs::exists(own)) << "the running editor's copy stays";
    EXPECT_EQ(Copies().size(), 11u) << "beside the ten newest";
  });
  Paint(1, 1);
  ClickTool(Tool::Quit);
  std::string err;
  EXPECT_EQ(Run(err), 0);
  const std::string named = err.substr(err.find(folder), err.find(';') - err.find(folder));
  EXPECT_TRUE(fs::exists(named)) << err;
}

// A copy is a tile file any reader takes; what is no copy is passed by.
TEST(RecoveryFolder, ACopyIsATileFileAndOnlyCopiesAreListed) {
  TempDrive drive;
  const RecoveryFolder copies(drive.root + "/kalder");
  EXPECT_TRUE(copies.Copies().empty()) << "a folder not yet made holds none";
  const RecoveryRecord record{SetOf(SampleTiles()), "C:\\MYTILE~1\\FOREST~1.COL", drive.root + "/my tiles",
                              drive.root + "/my tiles/forest road.col"};
  HeldCopy copy;
  ASSERT_TRUE(copies.Write(record, copy).Ok());
  EXPECT_EQ(fs::path(copy.Path()).filename().string().rfind("FOREST~1-", 0), 0u) << copy.Path();
  const platform::ErrorOr<TileFile> file = DecodeTileFile(Bytes(copy.Path()));
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(SetOf(file.Value().images), record.set);

  // Named as copies are, but cut short or without the record; a whole copy
  // under another name; no tile file at all.
  std::vector<uint8_t> cut = Bytes(copy.Path());
  cut.pop_back();
  WriteBytes(drive.root + "/kalder/CUT-20261218-120000.col", cut);
  WriteBytes(drive.root + "/kalder/PLAIN-20261218-120000-2.col", EncodeTileFile(SampleTiles()));
  WriteBytes(drive.root + "/kalder/notes.col", Bytes(copy.Path()));
  WriteBytes(drive.root + "/kalder/notes.txt", Bytes(copy.Path()));
  ASSERT_EQ(copies.Copies(), std::vector<std::string>{copy.Path()});
  RecoveryRecord read;
  ASSERT_TRUE(RecoveryFolder::Read(copy.Path(), read));
  EXPECT_EQ(read.set, record.set);
  EXPECT_EQ(read.setName, record.setName);
  EXPECT_EQ(read.directory, record.directory);
  EXPECT_EQ(read.file, record.file);

  // Renamed, the set's copy is named anew; a name that merely begins
  // like the old one is another set's.
  RecoveryRecord renamed = record;
  for (const char* name : {"NEXT-X.COL", "NEXT.COL"}) {
    renamed.setName = name;
    const std::string before = copy.Path();
    ASSERT_TRUE(copies.Write(renamed, copy).Ok());
    const std::string stem = std::string(name).substr(0, std::string(name).find('.'));
    EXPECT_EQ(fs::path(copy.Path()).filename().string().rfind(stem + "-2", 0), 0u) << copy.Path();
    EXPECT_FALSE(fs::exists(before)) << "the run keeps one copy";
  }
}

// Editors whose sets share a name and whose first changes fall in the same
// second each get a copy of their own, however close together they write.
TEST(RecoveryFolder, EditorsWritingAtOnceEachGetACopyOfTheirOwn) {
  TempDrive drive;
  const RecoveryFolder copies(drive.root + "/kalder");
  constexpr int kEditors = 5;
  for (int trial = 0; trial < 10; ++trial) {
    int start[2], paths[2], end[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(paths), 0);
    ASSERT_EQ(pipe(end), 0);
    std::vector<pid_t> editors;
    for (int e = 0; e < kEditors; ++e) {
      const pid_t pid = fork();
      if (pid == 0) {
        char go;
        close(start[1]);
        close(end[1]);
        static_cast<void>(read(start[0], &go, 1));
        HeldCopy copy;
        RecoveryRecord record{SetOf(SampleTiles()), "C:\\ROAD.COL", drive.root, ""};
        record.set[100] = static_cast<uint8_t>(e);
        const std::string line = copies.Write(record, copy).Ok() ? copy.Path() + "\n" : "failed\n";
        static_cast<void>(write(paths[1], line.data(), line.size()));
        // Holds its copy until every editor has written, as running editors do.
        static_cast<void>(read(end[0], &go, 1));
        _exit(0);
      }
      editors.push_back(pid);
    }
    close(start[0]);
    close(paths[1]);
    close(end[0]);
    close(start[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; std::count(said.begin(), said.end(), '\n') < kEditors && (n = read(paths[0], buffer, sizeof buffer)) > 0;) {
      said.append(buffer, static_cast<size_t>(n));
    }
    std::set<std::string> distinct;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) distinct.insert(line);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kEditors)) << said;
    EXPECT_EQ(distinct.count("failed"), 0u) << said;
    std::set<uint8_t> marks;
    for (const std::string& copy : distinct) {
      RecoveryRecord record;
      EXPECT_TRUE(RecoveryFolder::Read(copy, record)) << copy;
      EXPECT_TRUE(RecoveryFolder::InUse(copy)) << copy;
      marks.insert(record.set[100]);
    }
    EXPECT_EQ(marks.size(), static_cast<size_t>(kEditors)) << "each copy holds its own editor's set";
    close(end[1]);
    close(paths[0]);
    for (const pid_t pid : editors) waitpid(pid, nullptr, 0);
    fs::remove_all(copies.Path());
  }
}

// A copy is taken by one editor: recovering passes by the newest while
// another editor holds it, takes the next, and holds that one in turn.
TEST_F(EditorKeepingCopies, RecoveringPassesByACopyAnotherEditorHolds) {
  const RecoveryFolder copies(folder);
  const std::string older = EndedEditorsCopy(copies, RecoveryRecord{SetOf(SampleTiles()), "C:\\OLD.COL", drive.root, ""});
  HeldCopy held;
  ASSERT_TRUE(copies.Write(RecoveryRecord{SetOf(SampleTiles()), "C:\\NEW.COL", drive.root, ""}, held).Ok());
  fs::last_write_time(older, fs::last_write_time(held.Path()) - std::chrono::seconds(5));
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "C:\\OLD.COL");
    EXPECT_EQ(UnsavedCopy(), older);
    HeldCopy taken;
    EXPECT_FALSE(copies.Take(older, taken)) << "held by the run that recovered it";
    EXPECT_FALSE(copies.Take(held.Path(), taken)) << "held by the other editor";
  });
  ClickTool(Tool::Quit);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramRecovering(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Copies(), (std::vector<std::string>{held.Path(), older})) << "both kept";
}

// Unsaved work is the user's alone: each copy is made 0600, whatever the
// folder allows, and the folders made for it 0700.
TEST(RecoveryFolder, CopiesAndTheFoldersMadeForThemAreTheUsersAlone) {
  TempDrive drive;
  const mode_t mask = umask(022);
  const RecoveryRecord record{SetOf(SampleTiles()), "NO_NAME", drive.root, ""};
  for (const std::string made : {"/new/state/kalder", "/open/kalder"}) {
    if (made == "/open/kalder") fs::create_directories(drive.root + made);
    HeldCopy copy;
    ASSERT_TRUE(RecoveryFolder(drive.root + made).Write(record, copy).Ok()) << made;
    EXPECT_EQ(fs::status(copy.Path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << copy.Path();
    ASSERT_TRUE(RecoveryFolder(drive.root + made).Write(record, copy).Ok()) << made;
    EXPECT_EQ(fs::status(copy.Path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "rewritten: " << copy.Path();
  }
  for (const char* made : {"/new", "/new/state", "/new/state/kalder"}) {
    EXPECT_EQ(fs::status(drive.root + made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  }
  EXPECT_EQ(fs::status(drive.root + "/open/kalder").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                fs::perms::others_exec)
      << "a folder already there is the user's to open";
  umask(mask);
}

}  // namespace
