#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "editor/tile_preview.h"
#include "hosts/compose_frame.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"
#include "support/golden_screen.h"
#include "support/source_tree.h"
#include "support/temp_drive.h"

namespace {

// The picture a screen shows, arrow included, back in colour numbers.
platform::IndexedImage ShownPicture(platform::Machine& machine) {
  platform::MouseDriver& mouse = machine.mouse();
  const platform::PointerImage pointer{mouse.Visible(), mouse.X(), mouse.Y()};
  // Each colour's value is its own number.
  std::array<uint32_t, 16> numbers{};
  for (uint32_t c = 0; c < numbers.size(); ++c) numbers[c] = c;
  platform::FrameComposer composer(numbers);
  platform::IndexedImage picture;
  picture.width = platform::kScreenWidth;
  picture.height = platform::kScreenHeight;
  picture.pixels.assign(static_cast<size_t>(picture.width * picture.height), 0);
  const auto put = [&](int y, const uint32_t* row) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels[static_cast<size_t>(y * picture.width + x)] = static_cast<uint8_t>(row[x]);
    }
  };
  int first = 0, last = 0;
  EXPECT_TRUE(composer.Update(machine.graphics().Pixels(), platform::ChangedRows::All(), pointer, put, first, last)) << "a new composer draws every row";
  return picture;
}

// Every host shows the editor's first screen as this picture; the web
// page's test holds its canvas to it too.
TEST(ShownPictures, StartScreenIsThePictureEveryHostShows) {
  FreshMachine m(false);
  m.host.Wait(5).Check([&] {
    EXPECT_TRUE(ImageMatches(ShownPicture(m.machine), "editor_data/expected/start_screen.png"));
  });
  m.host.Close();
  EXPECT_EQ(RunProgram(), 0);
}

// A file that is not a tile file, loaded through the file window: the error
// box with its message, which the web page's test holds its canvas to.
TEST(ShownPictures, FileThatIsNoTileFileIsRefusedWithItsMessage) {
  TempDrive drive;
  drive.MakeFile("BAD.COL", std::string("\x05\x00", 2) + std::string(60, '\x01'));
  FreshMachine m(false, drive.root);
  m.host.Wait(5).Click(ToolX(Tool::Load), kToolY).Wait(5).Click(FileEntryX(1), FileEntryY(0)).Wait(5).Check([&] {
    EXPECT_TRUE(ScreenMatches(m.graphics, "editor_data/expected/not_a_tile_file.png"));
  });
  m.host.Close();
  EXPECT_EQ(RunProgram(), 0);
}

// Each pixel of picture as a scale x scale block.
platform::IndexedImage Magnified(const platform::IndexedImage& picture, int scale) {
  platform::IndexedImage large;
  large.width = picture.width * scale;
  large.height = picture.height * scale;
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      large.pixels.push_back(picture.pixels[static_cast<size_t>(y / scale * picture.width + x / scale)]);
    }
  }
  return large;
}

// The README's pictures are what the program draws today: the editor with
// the road set loaded and its house in the grid, the arrow over the grid,
// and the preview of the set at four times its size, as its window opens.
// make refresh-golden takes them over once a person has looked at them.
TEST(ShownPictures, TheReadmesPicturesAreWhatTheEditorDraws) {
  TempDrive drive;
  std::filesystem::copy_file(SourcePath("tests/support/sets/ROAD.COL"), drive.root + "/ROAD.COL");
  FreshMachine m(false, drive.root);
  m.host.Wait(5).Click(SlotX(9), SlotY(9)).Wait(20).Move(GridCellX(13), GridCellY(6)).Wait(5).Check([&] {
    EXPECT_TRUE(ImageMatches(ShownPicture(m.machine), "readme_data/editor.png"));
    EXPECT_TRUE(ImageMatches(Magnified(PreviewPicture(), 4), "readme_data/preview.png"));
  });
  m.host.Close();
  EXPECT_EQ(RunProgram(drive.root + "/ROAD.COL"), 0);
}

}  // namespace
