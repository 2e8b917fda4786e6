#include "editor/tile_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/unsaved_work.h"
#include "tilefile/tile_file_format.h"
#include "machine/machine.h"
#include "hosts/scripted_host.h"
#include "formats/tile_pictures.h"
#include "formats/tiled_tileset.h"
#include "program/program.h"
#include "program/tileset_in_step.h"
#include "screen/save_under.h"
#include "support/editor_screen.h"
#include "support/sample_tiles.h"
#include "support/screen_text.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Twelve tiles that differ from each other and from white: tile i has a
// diagonal of colour i - 1 and a frame of colour 12 - i.
TileImages DistinctTiles() {
  TileImages images{};
  platform::ScriptedHost host;
  platform::Machine scratch(host);
  platform::Graphics& g = scratch.graphics();
  g.InitGraph(platform::kDetect, "");
  for (int i = 1; i <= kSlotCount; ++i) {
    g.SetFillStyle(platform::kSolidFill, 15);
    g.Bar(0, 0, 19, 19);
    g.SetColor(static_cast<uint16_t>(12 - i));
    g.Rectangle(0, 0, 19, 19);
    for (int16_t d = 1; d < 19; ++d) g.PutPixel(d, static_cast<int16_t>((d + i) % 18 + 1), static_cast<uint16_t>(i - 1));
    g.GetImage(0, 0, 19, 19, images[static_cast<size_t>(i - 1)].data());
  }
  return images;
}

// The editor on a throwaway drive C:, its current directory the root.
struct EditorOnDrive : ::testing::Test {
  TempDrive drive;
  platform::ScriptedHost host;
  platform::Machine machine{host, drive.root};
  EditorOnDrive() {
    platform::UseMachine(&machine);
    host.Wait(5);
  }
  ~EditorOnDrive() override { platform::UseMachine(nullptr); }

  uint8_t Pixel(int x, int y) { return machine.graphics().Pixel(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
  std::string Path(const std::string& name) const { return drive.root + "/" + name; }

  void ClickTool(Tool tool) { host.Click(ToolX(tool), kToolY).Wait(5); }
  // Save, then the keys typed into the name dialog.
  void SaveTyping(const std::function<void()>& keys) {
    ClickTool(Tool::Save);
    keys();
    host.Wait(5);
  }
  // Load, then a click on entry row of the dialog's first column (the root).
  void LoadRow(int row) {
    ClickTool(Tool::Load);
    host.Click(FileEntryX(1), FileEntryY(row)).Wait(5);
  }
  // Sweeps the pointer with the left button held along the error box's
  // button row: wherever the message put the "Ok" button, it is hit.
  void ClickOk() {
    host.Move(400, 88).Press(Button::Left);
    for (int16_t x = 404; x <= 632; x += 4) host.Wait(3).Move(x, 88);
    host.Wait(3).Release(Button::Left).Wait(5);
  }
  std::string ErrorText() { return ScreenText(machine.graphics(), 420, 65, 24, 4); }
  int QuitAndRun(const std::string& tileFile = std::string()) {
    ClickTool(Tool::Quit);
    return RunProgram(tileFile);
  }

  // The file Save would write of the slots as they are shown.
  std::vector<uint8_t> SlotsAsFile() {
    TileImages images{};
    for (int k = 1; k <= kSlotCount; ++k) {
      const Region& s = Slots[k];
      machine.graphics().GetImage(s.x1, s.y1, s.x2, s.y2, images[static_cast<size_t>(k - 1)].data());
    }
    return EncodeTileFile(images);
  }
  // Every slot pixel of tile k against the image record.
  void ExpectSlotShows(int k, const TileImage& image) {
    TileImage shown{};
    const Region& s = Slots[k];
    machine.graphics().GetImage(s.x1, s.y1, s.x2, s.y2, shown.data());
    EXPECT_EQ(shown, image) << "slot " << k;
  }
};

TEST_F(EditorOnDrive, FirstSaveProposesNoNameAndWritesTheExactFormat) {
  host.Click(GridCellX(0), GridCellY(0)).Wait(5).Click(GridCellX(19), GridCellY(19)).Wait(5);
  TileImage slot1{};
  host.Check([&] {
    const Region& s = Slots[1];
    machine.graphics().GetImage(s.x1, s.y1, s.x2, s.y2, slot1.data());
  });
  SaveTyping([&] { host.Key(13); });
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "NO_NAME.COL");
    EXPECT_EQ(Pixel(SaveButton.x1 + 1, SaveButton.y1 + 1), 15) << "the Save button is raised again";
  });
  EXPECT_EQ(QuitAndRun(), 0);

  const std::vector<uint8_t> bytes = ReadBytes(Path("NO_NAME.COL"));
  ASSERT_EQ(bytes.size(), 3098u);
  EXPECT_EQ(bytes[0], 12);
  EXPECT_EQ(bytes[1], 0);
  for (int i = 1; i <= 12; ++i) {
    const auto entry = static_cast<size_t>(2 + 4 * (i - 1));
    const int32_t offset = bytes[entry] | bytes[entry + 1] << 8 | bytes[entry + 2] << 16 | bytes[entry + 3] << 24;
    EXPECT_EQ(offset, 44 + 250 * (i - 1)) << "offset of record " << i;
    const auto record = static_cast<size_t>(50 + 254 * (i - 1));
    EXPECT_EQ(bytes[record], 246) << i;
    EXPECT_EQ(bytes[record + 1] | bytes[record + 2] | bytes[record + 3], 0) << i;
    EXPECT_EQ(bytes[record + 4], 20) << i;
    EXPECT_EQ(bytes[record + 6], 20) << i;
  }
  EXPECT_TRUE(std::equal(slot1.begin(), slot1.end(), bytes.begin() + 58)) << "record 1 is slot 1's image";
  EXPECT_EQ(bytes[58], 19) << "image width - 1";
  EXPECT_EQ(bytes[60], 19) << "image height - 1";
}

TEST_F(EditorOnDrive, ALowerCaseNameIsKeptForTheFileAndShownInCapitals) {
  SaveTyping([&] { host.Type("tiles").Key(13); });
  std::vector<uint8_t> label;
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "tiles.COL");
    // The display shows TILES: its glyphs match a label drawn the same way.
    for (int16_t x = 501; x < 541; ++x)
      for (int16_t y = 264; y < 272; ++y) label.push_back(Pixel(x, y));
  });
  EXPECT_EQ(QuitAndRun(), 0);
  EXPECT_TRUE(std::filesystem::exists(Path("tiles.COL")));
  EXPECT_FALSE(std::filesystem::exists(Path("TILES.COL")));

  platform::ScriptedHost other;
  platform::Machine reference(other);
  reference.graphics().InitGraph(platform::kDetect, "");
  reference.graphics().SetFillStyle(platform::kSolidFill, 7);
  reference.graphics().Bar(501, 264, 541, 272);
  reference.graphics().SetColor(0);
  reference.graphics().OutTextXY(501, 264, "TILES");
  size_t n = 0;
  for (int16_t x = 501; x < 541; ++x)
    for (int16_t y = 264; y < 272; ++y) EXPECT_EQ(label[n++], reference.graphics().Pixel(x, y)) << x << "," << y;
}

TEST_F(EditorOnDrive, EscapeTheEscTextAndInvalidNamesWriteNothing) {
  struct Case {
    const char* what;
    std::function<void()> keys;
    bool errorBox;
  };
  const Case cases[] = {
      {"Esc", [&] { host.Type("abc").Key(27); }, false},
      {"typed _ESC", [&] { host.Type("_ESC").Key(13); }, false},
      {"empty", [&] { host.Key(0, platform::kScanEnd).Type(std::string(7, '\b')).Key(13); }, true},
      {"a star", [&] { host.Type("A*B").Key(13); }, true},
      {"a space", [&] { host.Type("A B").Key(13); }, true},
      {"a backslash", [&] { host.Type("..\\X").Key(13); }, true},
      {"a slash", [&] { host.Type("../X").Key(13); }, true},
      {"a colon", [&] { host.Type("C:X").Key(13); }, true},
      {"a point", [&] { host.Type("A.B").Key(13); }, true},
  };
  for (const Case& c : cases) {
    SaveTyping(c.keys);
    if (c.errorBox) {
      host.Check([&] {
        EXPECT_EQ(Pixel(400, 70), 0) << c.what << ": the error box's etched left edge";
        EXPECT_EQ(SaveTop, 2) << c.what << ": the box holds the only saved area";
      });
      ClickOk();
    }
    host.Check([&] {
      EXPECT_EQ(CurrentFileName.str(), "NO_NAME") << c.what;
      EXPECT_EQ(SaveTop, 1) << c.what << ": every window closed";
      EXPECT_TRUE(std::filesystem::is_empty(drive.root)) << c.what;
    });
  }
  EXPECT_EQ(QuitAndRun(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(drive.root));
}

TEST_F(EditorOnDrive, SavingOverAFileReplacesIt) {
  WriteBytes(Path("SET.COL"), std::vector<uint8_t>(5000, 0xAA));
  host.Click(GridCellX(3), GridCellY(3)).Wait(5);
  SaveTyping([&] { host.Type("set").Key(13); });
  EXPECT_EQ(QuitAndRun(), 0);
  EXPECT_EQ(ReadBytes(Path("SET.COL")).size(), 3098u) << "the DOS name found the existing file";
  EXPECT_FALSE(std::filesystem::exists(Path("set.COL")));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(drive.root)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

// A save that cannot be completed (here: the disk refuses to grow the file)
// says so and leaves the old file, the name and the display as they were.
TEST_F(EditorOnDrive, AFailedSaveKeepsTheOldFileByteForByte) {
  const std::vector<uint8_t> old = EncodeTileFile(DistinctTiles());
  WriteBytes(Path("KEEP.COL"), old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);

  SaveTyping([&] { host.Type("KEEP").Key(13); });
  host.Check([&] {
    EXPECT_EQ(Pixel(400, 70), 0) << "the error box is open";
    EXPECT_EQ(CurrentFileName.str(), "NO_NAME");
  });
  ClickOk();
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "NO_NAME");
    EXPECT_EQ(SaveTop, 1);
  });
  const int code = QuitAndRun();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(Path("KEEP.COL")), old);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(drive.root)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "the temporary file is gone";
}

TEST_F(EditorOnDrive, ASavedSetLoadsBackExactlyIntoTheSameSlots) {
  const TileImages tiles = DistinctTiles();
  const std::vector<uint8_t> file = EncodeTileFile(tiles);
  WriteBytes(Path("SET.COL"), file);
  const uint32_t heapBase = machine.heap().Used();
  host.Click(SlotX(5), SlotY(5)).Wait(5);
  LoadRow(0);
  host.Check([&] {
    for (int k = 1; k <= kSlotCount; ++k) ExpectSlotShows(k, tiles[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(CurrentSlot, 5) << "the marks stay beside slot 5";
    ExpectGridMatchesSlot();
    EXPECT_EQ(CurrentFileName.str(), "C:\\SET.COL");
    EXPECT_EQ(Pixel(400, 70), 7) << "no error box";
    EXPECT_EQ(machine.heap().Used(), heapBase) << "the dialog and the image buffers gave their memory back";
  });
  SaveTyping([&] { host.Type("COPY").Key(13); });
  for (int round = 0; round < 20; ++round) {
    LoadRow(0);
    SaveTyping([&] { host.Key(13); });
  }
  host.Check([&] { EXPECT_EQ(machine.heap().Used(), heapBase) << "many saves and loads take nothing for good"; });
  EXPECT_EQ(QuitAndRun(), 0);
  EXPECT_EQ(ReadBytes(Path("COPY.COL")), file);
}

TEST_F(EditorOnDrive, RecordsAreFoundThroughTheirOffsets) {
  const TileImages tiles = DistinctTiles();
  std::vector<uint8_t> file = EncodeTileFile(tiles);
  std::vector<uint8_t> reversed(file.begin(), file.begin() + 50);
  for (int i = 12; i >= 1; --i) {
    reversed.insert(reversed.end(), file.begin() + 50 + 254 * (i - 1), file.begin() + 50 + 254 * i);
  }
  for (int i = 1; i <= 12; ++i) {
    const int32_t offset = 50 + 254 * (12 - i) - (2 + 4 * i);
    for (int b = 0; b < 4; ++b) {
      reversed[static_cast<size_t>(2 + 4 * (i - 1) + b)] = static_cast<uint8_t>(offset >> (8 * b));
    }
  }
  WriteBytes(Path("BACK.COL"), reversed);
  LoadRow(0);
  host.Check([&] {
    for (int k = 1; k <= kSlotCount; ++k) ExpectSlotShows(k, tiles[static_cast<size_t>(k - 1)]);
  });
  EXPECT_EQ(QuitAndRun(), 0);
}

// Every defect is found before a single slot changes; the box names the
// count case in its own words.
TEST_F(EditorOnDrive, ADamagedFileChangesNoSlot) {
  const std::vector<uint8_t> good = EncodeTileFile(DistinctTiles());
  const auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> file = good;
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"count 11", with(0, {11, 0})},
      {"offset far outside", with(2 + 4 * 5, {0xFF, 0xFF, 0, 0})},
      {"negative offset", with(2, {0, 0, 0, 0x80})},
      {"size 245", with(50 + 254 * 3, {245, 0})},
      {"image 21 high", with(50 + 254 * 2 + 10, {20})},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"empty", {}},
  };
  host.Click(GridCellX(2), GridCellY(1)).Wait(5);
  // The script runs after this loop: what its checks share must outlive it.
  std::vector<std::vector<uint8_t>> screens(std::size(cases));
  for (const Case& c : cases) {
    std::vector<uint8_t>& before = screens[static_cast<size_t>(&c - cases)];
    host.Check([&] { WriteBytes(Path("BAD.COL"), c.file); });
    host.Check([&] { before.assign(machine.graphics().Pixels(), machine.graphics().Pixels() + 640 * 480); });
    LoadRow(0);
    host.Check([&] {
      EXPECT_EQ(Pixel(400, 70), 0) << c.what << ": the error box is open";
      EXPECT_EQ(Pixel(SlotLeft(1) + 2, SlotTop(1) + 1), 0) << c.what << ": slot 1 keeps its painted pixel";
      EXPECT_EQ(Pixel(SlotLeft(7), SlotTop(7)), 15) << c.what << ": slot 7 stays white";
      EXPECT_EQ(CurrentFileName.str(), "NO_NAME") << c.what << ": the name stays";
    });
    ClickOk();
    host.Check([&] {
      EXPECT_TRUE(std::equal(before.begin(), before.end(), machine.graphics().Pixels())) << c.what << ": screen as before";
    });
  }
  EXPECT_EQ(QuitAndRun(), 0);
}

TEST_F(EditorOnDrive, TheCountErrorBoxIsLaidOutForItsMessage) {
  WriteBytes(Path("ODD.COL"), std::vector<uint8_t>(3098, 0));
  LoadRow(0);
  host.Check([&] {
    EXPECT_EQ(Pixel(616, 80), 15) << "the box's lit right edge at 400 + 40 + 8 * 22";
    EXPECT_EQ(Pixel(615, 80), 0) << "its etched line";
    EXPECT_EQ(Pixel(617, 80), 7) << "nothing beyond";
    EXPECT_EQ(Pixel(400, 45), 7) << "the caption's rows were cleared";
    EXPECT_EQ(Pixel(492, 90), 0) << "the Ok button's outline starts at 492";
    EXPECT_EQ(Pixel(493, 90), 15) << "raised";
    bool red = false;
    for (int16_t x = 420; x < 420 + 8 * 22; ++x)
      for (int16_t y = 65; y < 73; ++y) red |= Pixel(x, y) == 4;
    EXPECT_TRUE(red) << "the message in red at 420, 65";
  });
  // Clicks elsewhere, the right button and keys leave the box open.
  host.Click(300, 300).Click(508, 90, Button::Right).Key('x').Wait(5).Check([&] {
    EXPECT_EQ(Pixel(616, 80), 15) << "still open";
  });
  host.Click(508, 90).Wait(5).Check([&] { EXPECT_EQ(SaveTop, 1) << "closed by its Ok button"; });
  EXPECT_EQ(QuitAndRun(), 0);
}

// The title changes only where the panel does: after a save or a load that
// succeeded, never for a refused file or a closed dialog.
TEST_F(EditorOnDrive, TheWindowTitleNamesTheSetAsTheDisplayDoes) {
  WriteBytes(Path("BAD.COL"), {11, 0});
  WriteBytes(Path("SET.COL"), EncodeTileFile(DistinctTiles()));
  host.Check([&] { EXPECT_EQ(host.Title(), "Kalder - NO_NAME"); });
  SaveTyping([&] { host.Type("tiles").Key(13); });
  host.Check([&] { EXPECT_EQ(host.Title(), "Kalder - TILES") << "in capitals, as the panel"; });
  LoadRow(1);
  host.Check([&] { EXPECT_EQ(host.Title(), "Kalder - SET"); });
  LoadRow(0);
  ClickOk();
  host.Check([&] { EXPECT_EQ(host.Title(), "Kalder - SET") << "a refused file"; });
  ClickTool(Tool::Load);
  host.Click(115, 257).Wait(5).Check([&] { EXPECT_EQ(host.Title(), "Kalder - SET") << "a closed dialog"; });
  EXPECT_EQ(QuitAndRun(), 0);
}

// A file named at start is loaded as Load loads the same file: the DOS
// path as the dialog gives it, the name as Load shows it, the current
// directory the one the editor started in.
TEST_F(EditorOnDrive, AFileNamedAtStartIsLoadedAsLoadDoes) {
  const TileImages tiles = DistinctTiles();
  drive.MakeDir("my tiles");
  WriteBytes(Path("my tiles/set.col"), EncodeTileFile(tiles));
  drive.Enter("my tiles");
  host.Check([&] {
    for (int k = 1; k <= kSlotCount; ++k) ExpectSlotShows(k, tiles[static_cast<size_t>(k - 1)]);
    ExpectGridMatchesSlot();
    const std::string& name = CurrentFileName.str();
    EXPECT_EQ(name.rfind("C:\\MYTILE~1\\SET.COL", 0), 0u) << name;
    EXPECT_EQ(host.Title(), "Kalder - SET");
    EXPECT_EQ(machine.disk().CurrentDir(), name.substr(0, name.find_last_of('\\')));
    EXPECT_EQ(SaveTop, 1) << "no error box";
  });
  EXPECT_EQ(QuitAndRun("set.col"), 0);
}

TEST_F(EditorOnDrive, AFileNamedAtStartThatFailsGetsLoadsErrorBox) {
  WriteBytes(Path("ODD.COL"), std::vector<uint8_t>(3098, 0));
  ASSERT_EQ(mkfifo(Path("PIPE.COL").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(Path("f.col").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", Path("ZERO.COL"));
  std::filesystem::create_symlink("/dev/zero", Path("zero"));
  const struct {
    const char* file;
    const char* message;
    const char* name;  // CurrentFileName afterwards
  } cases[] = {
      {"ODD.COL", "Not a KALDER FILE ....", "NO_NAME"},
      {"gone.col", "Cannot open the file", "NO_NAME"},
      {"no/such/dir.col", "Cannot open the file", "NO_NAME"},
      {"PIPE.COL", "Not a plain file", "NO_NAME"},
      {"ZERO.COL", "Not a plain file", "NO_NAME"},
      {"f.col", "Not a plain file", "NO_NAME"},
      {"zero", "Not a plain file", "NO_NAME"},
  };
  for (const auto& c : cases) {
    host.Check([&] {
      EXPECT_EQ(ScreenText(machine.graphics(), 420, 65, 30, 4), c.message) << c.file;
      EXPECT_EQ(SaveTop, 2) << c.file << ": the error box is open";
    });
    ClickOk();
    host.Check([&] {
      EXPECT_EQ(SaveTop, 1) << c.file << ": closed by Ok";
      EXPECT_EQ(Pixel(545, 300), 15) << c.file << ": slot 7 stays white";
      EXPECT_EQ(CurrentFileName.str(), c.name);
      EXPECT_EQ(host.Title(), "Kalder - NO_NAME") << c.file;
    });
    EXPECT_EQ(QuitAndRun(c.file), 0) << c.file;
  }
}

// Opened from a file manager, the editor starts in another folder: Save
// still offers the file's own name and replaces the file itself, through
// its alias when its name is no DOS name.
TEST_F(EditorOnDrive, AFileNamedAtStartIsSavedBackToItself) {
  const std::vector<uint8_t> original = EncodeTileFile(DistinctTiles());
  for (const char* file : {"tiles/road.COL", "My Tiles/forest level.col"}) {
    drive.MakeDir("home");
    drive.MakeDir(std::filesystem::path(file).parent_path().string());
    WriteBytes(Path(file), original);
    drive.Enter("home");
    host.Click(GridCellX(3), GridCellY(3)).Wait(5);
    SaveTyping([&] { host.Key(13); });
    EXPECT_EQ(QuitAndRun(Path(file)), 0) << file;

    const std::vector<uint8_t> saved = ReadBytes(Path(file));
    ASSERT_EQ(saved.size(), 3098u) << file;
    EXPECT_NE(saved, original) << file << ": replaced by the painted set";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive.root)) {
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(drive.root).string());
    }
    EXPECT_EQ(files, std::vector<std::string>{file}) << "nothing new elsewhere";
    drive.Enter("");
    std::filesystem::remove_all(Path("home"));
    std::filesystem::remove_all(Path(std::filesystem::path(file).parent_path().string()));
  }
}

// An alias stands for a file only while the names of its directory stay
// as they were: "my road b.col", opened as MYROAD~1.COL, is shown as
// MYROAD~2.COL once "my road a.col" is made beside it and takes
// MYROAD~1.COL. Save, offering the name the set was opened under, writes
// into the file that was opened, however it was opened.
struct EditorWithMovingAlias : EditorOnDrive {
  const std::vector<uint8_t> opened = EncodeTileFile(DistinctTiles());
  const std::vector<uint8_t> neighbour = EncodeTileFile(SampleTiles());
  std::vector<uint8_t> painted;

  EditorWithMovingAlias() {
    drive.MakeDir("d");
    WriteBytes(Path("d/my road b.col"), opened);
  }
  void MakeNeighbour() const { WriteBytes(Path("d/my road a.col"), neighbour); }
  void ExpectOpenedAsFirstAlias() {
    host.Check([&] { EXPECT_EQ(CurrentFileName.str(), "C:\\D\\MYROAD~1.COL"); });
  }
  void Paint() {
    host.Click(GridCellX(4), GridCellY(5)).Wait(5);
    host.Check([&] { painted = SlotsAsFile(); });
  }
  void SaveOffered() {
    SaveTyping([&] { host.Key(13); });
    host.Check([&] { EXPECT_EQ(SaveTop, 1) << "no error box"; });
  }
  void ExpectTheOpenedFileSaved() const {
    EXPECT_TRUE(ReadBytes(Path("d/my road a.col")) == neighbour) << "the file the alias came to stand for";
    EXPECT_TRUE(ReadBytes(Path("d/my road b.col")) == painted) << "the file opened holds the painted set";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Path("d"))) files += entry.is_regular_file();
    EXPECT_EQ(files, 2u) << "no file of its own for the alias";
  }
};

TEST_F(EditorWithMovingAlias, SaveWritesTheFileNamedAtStart) {
  ExpectOpenedAsFirstAlias();
  host.Check([&] { MakeNeighbour(); });
  Paint();
  SaveOffered();
  // The file written stays the set's for the next Save.
  SaveOffered();
  EXPECT_EQ(QuitAndRun(Path("d/my road b.col")), 0);
  ExpectTheOpenedFileSaved();
}

TEST_F(EditorWithMovingAlias, SaveWritesTheFileLoaded) {
  drive.Enter("d");
  LoadRow(0);
  ExpectOpenedAsFirstAlias();
  host.Check([&] { MakeNeighbour(); });
  Paint();
  SaveOffered();
  EXPECT_EQ(QuitAndRun(), 0);
  ExpectTheOpenedFileSaved();
}

// The window lists MYROAD~1.COL for "my road b.col"; made while it is
// open, "my road a.col" takes the alias, but the entry clicked is still
// the file it was listed for.
TEST_F(EditorWithMovingAlias, LoadOpensTheFileListedThoughItsAliasMoved) {
  drive.Enter("d");
  ClickTool(Tool::Load);
  host.Check([&] { MakeNeighbour(); });
  host.Click(FileEntryX(1), FileEntryY(0)).Wait(5);
  ExpectOpenedAsFirstAlias();
  host.Check([&] { EXPECT_TRUE(SlotsAsFile() == opened) << "the tiles of the file clicked"; });
  Paint();
  SaveOffered();
  EXPECT_EQ(QuitAndRun(), 0);
  ExpectTheOpenedFileSaved();
}

// A copy of unsaved work made from the file keeps it by its host path: the
// recovered set is saved into it, though the alias it was edited under
// has gone to another file since.
TEST_F(EditorWithMovingAlias, SaveWritesTheFileARecoveredSetCameFrom) {
  const std::string copies = Path(".state");
  KeepCopiesIn(copies);
  Paint();
  testing::internal::CaptureStderr();
  EXPECT_EQ(QuitAndRun(Path("d/my road b.col")), 0);
  testing::internal::GetCapturedStderr();
  MakeNeighbour();
  SaveOffered();
  ClickTool(Tool::Quit);
  EXPECT_EQ(RunProgramRecovering(), 0);
  KeepCopiesIn("");
  ExpectTheOpenedFileSaved();
}

// A set loaded from another directory is saved into the current one, under
// the name it was loaded under. Where that name is the alias of a file
// here, it stands for another file than the one it was shown for, and Save
// refuses it; another name is saved.
TEST_F(EditorOnDrive, AnAliasFromAnotherDirectoryIsNotFollowedHere) {
  const std::vector<uint8_t> opened = EncodeTileFile(DistinctTiles());
  const std::vector<uint8_t> here(3098, 0x55);
  WriteBytes(Path("my road x.col"), here);
  drive.MakeDir("d");
  WriteBytes(Path("d/my road b.col"), opened);
  ClickTool(Tool::Load);
  host.Click(FileEntryX(1), FileEntryY(0)).Wait(5);
  host.Click(FileEntryX(2), FileEntryY(0)).Wait(5);
  host.Check([&] { EXPECT_EQ(CurrentFileName.str(), "C:\\D\\MYROAD~1.COL"); });
  SaveTyping([&] { host.Key(13); });
  host.Check([&] { EXPECT_EQ(ErrorText(), "Name taken by other file"); });
  ClickOk();
  SaveTyping([&] { host.Type("road").Key(13); });
  EXPECT_EQ(QuitAndRun(), 0);
  EXPECT_TRUE(ReadBytes(Path("my road x.col")) == here);
  EXPECT_TRUE(ReadBytes(Path("d/my road b.col")) == opened);
  EXPECT_TRUE(ReadBytes(Path("road.COL")) == opened) << "saved under a name of its own";
}

// Another program's file refused at start must not become what Save
// offers: one Enter would replace it.
TEST_F(EditorOnDrive, AFailedLoadKeepsTheNameSaveOffers) {
  WriteBytes(Path("notes.col"), {'n', 'o', 't', 'e', 's', '\n'});
  ClickOk();
  SaveTyping([&] { host.Key(13); });
  EXPECT_EQ(QuitAndRun("notes.col"), 0);
  EXPECT_EQ(ReadBytes(Path("notes.col")), (std::vector<uint8_t>{'n', 'o', 't', 'e', 's', '\n'}));
  EXPECT_EQ(ReadBytes(Path("NO_NAME.COL")).size(), 3098u);
}

TEST_F(EditorOnDrive, CancellingTheDialogEmptiesTheNameButKeepsTheTiles) {
  host.Click(GridCellX(4), GridCellY(4)).Wait(5);
  ClickTool(Tool::Load);
  host.Click(115, 257).Wait(5).Check([&] {  // the close button at 108, 250
    EXPECT_EQ(CurrentFileName.str(), "");
    EXPECT_EQ(Pixel(504, 304), 0) << "the tile is untouched";
  });
  SaveTyping([&] { host.Type("NEXT").Key(13); });
  EXPECT_EQ(QuitAndRun(), 0);
  EXPECT_TRUE(std::filesystem::exists(Path("NEXT.COL")));
}

// A FIFO named like a tile file or a sprite file would block whoever opens
// it, for ever: the start and the dialog pass it by.
TEST_F(EditorOnDrive, AFifoIsNeitherListedNorWaitedOn) {
  const TileImages tiles = DistinctTiles();
  WriteBytes(Path("SET.COL"), EncodeTileFile(tiles));
  ASSERT_EQ(mkfifo(Path("PIPE.COL").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(Path("MARK.SPR").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(Path("SAVE.SPR").c_str(), 0644), 0);
  LoadRow(0);
  host.Check([&] {
    EXPECT_EQ(CurrentFileName.str(), "C:\\SET.COL") << "the first row is the only plain file";
    for (int k = 1; k <= kSlotCount; ++k) ExpectSlotShows(k, tiles[static_cast<size_t>(k - 1)]);
  });
  EXPECT_EQ(QuitAndRun(), 0);
}

// The reader takes the count, the table and the records: bytes after them
// and the width and height fields do not matter.
TEST_F(EditorOnDrive, ExtraBytesAndOtherWidthFieldsStillLoad) {
  const TileImages tiles = DistinctTiles();
  std::vector<uint8_t> file = EncodeTileFile(tiles);
  file[50 + 254 * 3 + 4] = 21;
  file[50 + 254 * 5 + 6] = 0;
  file.resize(file.size() + (size_t{2} << 20), 0xEE);
  WriteBytes(Path("BIG.COL"), file);
  LoadRow(0);
  host.Check([&] {
    EXPECT_EQ(Pixel(400, 70), 7) << "no error box";
    for (int k = 1; k <= kSlotCount; ++k) ExpectSlotShows(k, tiles[static_cast<size_t>(k - 1)]);
  });
  EXPECT_EQ(QuitAndRun(), 0);
}

// Each refusal names its reason in the error box and leaves what was on
// the disk; read-only is decided by the permission bits, so it holds for
// root as well.
TEST_F(EditorOnDrive, RefusedSavesSayWhyAndChangeNothing) {
  const std::vector<uint8_t> old = EncodeTileFile(DistinctTiles());
  WriteBytes(Path("KEEP.COL"), old);
  ASSERT_EQ(chmod(Path("KEEP.COL").c_str(), 0444), 0);
  WriteBytes(Path("ABC.COL"), old);
  WriteBytes(Path("abc.col"), old);
  ASSERT_EQ(mkfifo(Path("PIPE.COL").c_str(), 0644), 0);
  std::filesystem::create_symlink("/tmp", Path("OUT.COL"));
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {{"keep", "File is read-only"},
                        {"abc", "Name taken by other file"},
                        {"PIPE", "Not a plain file"},
                        {"OUT", "Link leads outside C:"}};
  for (const Case& c : cases) {
    SaveTyping([&] { host.Type(c.typed).Key(13); });
    host.Check([&] {
      EXPECT_EQ(ErrorText(), c.message) << c.typed;
      EXPECT_LE(420 + 8 * static_cast<int>(std::string(c.message).size()) + 20, 639) << c.typed;
    });
    ClickOk();
  }
  EXPECT_EQ(QuitAndRun(), 0);
  for (const char* name : {"KEEP.COL", "ABC.COL", "abc.col"}) EXPECT_EQ(ReadBytes(Path(name)), old) << name;
  EXPECT_TRUE(std::filesystem::is_fifo(Path("PIPE.COL")));
  size_t entries = 0;
  for (auto it = std::filesystem::directory_iterator(drive.root); it != std::filesystem::directory_iterator(); ++it) ++entries;
  EXPECT_EQ(entries, 5u) << "no temporary file, no new file";
}

// The editor keeps the directory it is in, not its name: removed and made
// again under the same name, it takes no file, and the dialog opens at its
// parent and leaves the program where it was.
TEST_F(EditorOnDrive, ARemovedDirectoryTakesNoSaveAndTheDialogKeepsIt) {
  drive.MakeDir("work");
  drive.MakeFile("SET.COL", "x");
  drive.Enter("work");
  struct stat before {};
  host.Check([&] {
    ASSERT_EQ(stat(".", &before), 0);
    std::filesystem::remove(Path("work"));
    drive.MakeDir("work");
  });
  SaveTyping([&] { host.Type("LOST").Key(13); });
  host.Check([&] { EXPECT_EQ(ErrorText(), "The folder is gone"); });
  ClickOk();
  ClickTool(Tool::Load);
  host.Check([&] {
    EXPECT_EQ(ScreenText(machine.graphics(), 131, 145, 12, 8), "SET.COL") << "the parent is listed";
  });
  host.Click(115, 257).Wait(5).Check([&] {
    struct stat after {};
    ASSERT_EQ(stat(".", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "back in the very directory it had";
    EXPECT_EQ(after.st_nlink, 0u);
  });
  EXPECT_EQ(QuitAndRun(), 0);
  drive.Enter("");
  EXPECT_FALSE(std::filesystem::exists(Path("LOST.COL")));
  EXPECT_FALSE(std::filesystem::exists(Path("work/LOST.COL")));
}

TEST_F(EditorOnDrive, TheCloseButtonPaintsNothingUnderIt) {
  // The close button at 108, 250 lies over grid cell (15, 5), whose slot
  // pixel is 505, 315. Quick or held past the button's own 50 ms, the
  // release comes after the dialog has gone.
  for (uint32_t holdMs : {10u, 120u}) {
    ClickTool(Tool::Load);
    host.Move(115, 257).Press(Button::Left).Wait(holdMs).Release(Button::Left).Wait(5).Check([&] {
      EXPECT_EQ(Pixel(GridCellX(5), GridCellY(15)), 15) << "grid cell, held " << holdMs << " ms";
      EXPECT_EQ(Pixel(505, 315), 15) << "slot pixel, held " << holdMs << " ms";
    });
  }
  EXPECT_EQ(QuitAndRun(), 0);
}

// 24 directories of 250 characters lie deeper than the host can name: Save
// still writes into that very directory, and the dialog, opened and closed,
// leaves the program there.
TEST_F(EditorOnDrive, ADirectoryTooDeepToNameStillTakesTheSave) {
  const std::string name(250, 'd');
  for (int i = 0; i < 24; ++i) {
    ASSERT_EQ(mkdir(name.c_str(), 0755), 0) << i;
    ASSERT_EQ(chdir(name.c_str()), 0) << i;
  }
  struct stat deep {};
  ASSERT_EQ(stat(".", &deep), 0);
  SaveTyping([&] { host.Type("DEEP").Key(13); });
  host.Check([&] { EXPECT_EQ(CurrentFileName.str(), "DEEP.COL") << "saved, no error box"; });
  ClickTool(Tool::Load);
  host.Click(115, 257).Wait(5).Check([&] {
    struct stat now {};
    ASSERT_EQ(stat(".", &now), 0);
    EXPECT_EQ(now.st_ino, deep.st_ino) << "back in the very directory it had";
  });
  EXPECT_EQ(QuitAndRun(), 0);
  EXPECT_EQ(ReadBytes("DEEP.COL").size(), 3098u);
  EXPECT_FALSE(std::filesystem::exists(Path("DEEP.COL")));
  drive.Enter("");
}

// kalder --tiled: every Save that succeeds writes the tileset and its
// sheet from the set as saved, in the form the name asks for, from the
// directory the editor started in wherever it is now.
TEST_F(EditorOnDrive, EverySaveKeepsTheTilesetInStep) {
  drive.MakeDir("maps");
  drive.MakeDir("tiles");
  const std::string previous = std::filesystem::current_path().string();
  std::filesystem::current_path(drive.root);
  KeepTilesetInStep("maps/road.tsj");
  std::filesystem::current_path(drive.root + "/tiles");
  host.Click(GridCellX(3), GridCellY(4)).Wait(5);
  SaveTyping([&] { host.Type("ROAD").Key(13); });
  std::vector<uint8_t> first;
  host.Check([&] { first = SlotsAsFile(); });
  host.Check([&] {
    const platform::ErrorOr<TileFile> file = DecodeTileFile(first);
    ASSERT_TRUE(file.Ok());
    TiledTileset form;
    form.name = "road";
    form.imageSource = "road.png";
    EXPECT_EQ(ReadBytes(Path("maps/road.png")), MakeTilesetSheet(UnpackTiles(file.Value().images), form));
    const std::vector<uint8_t> json = ReadBytes(Path("maps/road.tsj"));
    EXPECT_EQ(std::string(json.begin(), json.end()), MakeTilesetJson(form));
  });
  host.Click(GridCellX(5), GridCellY(5)).Wait(5);
  SaveTyping([&] { host.Key(13); });
  host.Check([&] {
    const platform::ErrorOr<TileFile> file = DecodeTileFile(SlotsAsFile());
    ASSERT_TRUE(file.Ok());
    TiledTileset form;
    form.imageSource = "road.png";
    EXPECT_EQ(ReadBytes(Path("maps/road.png")), MakeTilesetSheet(UnpackTiles(file.Value().images), form))
        << "the second Save's tiles";
  });
  EXPECT_EQ(QuitAndRun(), 0);
  std::filesystem::current_path(previous);
  FollowSaves(nullptr);
  EXPECT_EQ(ReadBytes(Path("tiles/ROAD.COL")).size(), 3098u);
}

// A tileset that cannot be written is the error box after the Save, which
// stays done; and its sheet is not left behind alone.
TEST_F(EditorOnDrive, ATilesetThatCannotBeWrittenIsSaidAfterTheSave) {
  drive.MakeDir("road.tsx");  // a folder where the tileset should go
  KeepTilesetInStep(drive.root + "/road.tsx");
  SaveTyping([&] { host.Type("ROAD").Key(13); });
  host.Check([&] {
    EXPECT_NE(ErrorText().find(kFollowerFailed), std::string::npos) << ErrorText();
    EXPECT_EQ(CurrentFileName.str(), "ROAD.COL") << "the Save itself is done";
  });
  ClickOk();
  EXPECT_EQ(QuitAndRun(), 0);
  FollowSaves(nullptr);
  EXPECT_EQ(ReadBytes(Path("ROAD.COL")).size(), 3098u);
  EXPECT_FALSE(std::filesystem::exists(Path("road.png"))) << "both or neither";
}

}  // namespace
