#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "tilefile/tile_file_format.h"
#include "editor/tile_preview.h"
#include "hosts/scripted_host.h"
#include "machine/machine.h"
#include "program/program.h"
#include "screen/colours.h"
#include "support/editor_places.h"
#include "support/editor_screen.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;

// The editor on a drive whose root holds SET.COL, the sample tiles, which
// the file window lists first.
struct PreviewEditor {
  TempDrive drive;
  platform::ScriptedHost host;
  platform::Machine machine{host, drive.root};

  // settle false leaves the script's first step to the test, so it runs
  // at the program's very first read.
  explicit PreviewEditor(bool settle = true) {
    const std::vector<uint8_t> bytes = EncodeTileFile(SampleTiles());
    std::ofstream(drive.root + "/SET.COL", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    platform::UseMachine(&machine);
    if (settle) host.Wait(5);
  }
  ~PreviewEditor() { platform::UseMachine(nullptr); }

  PreviewEditor& Click(int16_t x, int16_t y, Button button = Button::Left) {
    host.Click(x, y, button).Wait(20);
    return *this;
  }
  PreviewEditor& ClickTool(Tool tool) { return Click(ToolX(tool), kToolY); }
  PreviewEditor& Toggle() {
    host.Check([] { TogglePreview(); }).Wait(5);
    return *this;
  }
  // The view shows the current slot three by three on grey and under it
  // the twelve slots four by three, pixel for pixel as the screen shows
  // them.
  PreviewEditor& ExpectPreview(const std::string& what) {
    host.Check([this, what] {
      const platform::IndexedImage& picture = host.LastPicture();
      ASSERT_EQ(picture.width, kPreviewWidth) << what;
      ASSERT_EQ(picture.height, kPreviewHeight) << what;
      const std::vector<uint8_t> slots = SlotsShown();
      const auto slot = [&](int k, int x, int y) { return slots[static_cast<size_t>((k - 1) * 400 + y * 20 + x)]; };
      const int repeatRight = kPreviewRepeatLeft + kPreviewRepeat * 20;
      int wrong = 0;
      for (int y = 0; y < kPreviewHeight; ++y) {
        for (int x = 0; x < kPreviewWidth; ++x) {
          uint8_t expected = kGrey;
          if (y >= kPreviewSheetTop) {
            const int row = (y - kPreviewSheetTop) / 20;
            expected = slot(1 + row * kPreviewSheetColumns + x / 20, x % 20, (y - kPreviewSheetTop) % 20);
          } else if (x >= kPreviewRepeatLeft && x < repeatRight) {
            expected = slot(CurrentSlot, (x - kPreviewRepeatLeft) % 20, y % 20);
          }
          wrong += picture.pixels[static_cast<size_t>(y * kPreviewWidth + x)] != expected;
        }
      }
      EXPECT_EQ(wrong, 0) << what;
    });
    return *this;
  }
  int CloseAndRun() {
    host.Close();
    return RunProgram();
  }
};

// The view follows each kind of change to the tiles, also inside Fill and
// Move mode, and the slot chosen for the grid.
TEST(Preview, FollowsEveryChangeToTheTiles) {
  PreviewEditor e;
  e.Toggle().ExpectPreview("opened on the empty set");
  e.host.Check([&e] { EXPECT_EQ(e.host.PictureTitle(), "Kalder - preview"); });
  e.ClickTool(Tool::Load).Click(150, 148).ExpectPreview("a Load");
  e.host.Move(GridCellX(2), GridCellY(4)).Press(Button::Left).Wait(10);
  e.host.Move(GridCellX(9), GridCellY(4)).Wait(10).Check([&e] {
    EXPECT_EQ(e.host.LastPicture().pixels[static_cast<size_t>(4 * kPreviewWidth + kPreviewRepeatLeft + 9)], LeftColour)
        << "mid-stroke";
  });
  e.host.Release(Button::Left).Wait(20);
  e.ExpectPreview("a stroke");
  e.Click(SlotX(7), SlotY(7)).ExpectPreview("another slot chosen");
  e.Click(SlotX(2), SlotY(2), Button::Right).ExpectPreview("a copy onto slot 2");
  e.ClickTool(Tool::Clear).ExpectPreview("Clear");
  e.host.Ctrl('Z').Wait(5);
  e.ExpectPreview("Clear undone");
  e.ClickTool(Tool::Fill).Click(GridCellX(10), GridCellY(10), Button::Right).ExpectPreview("a fill, in Fill mode");
  e.ClickTool(Tool::Fill);
  e.ClickTool(Tool::Move);
  e.host.Move(25 + 17 * 3 + 8, 342).Press(Button::Left).Wait(10);
  e.host.Move(25 + 17 * 6 + 8, 342).Wait(10).Release(Button::Left).Wait(20);
  e.ExpectPreview("a move drag, in Move mode");
  e.ClickTool(Tool::Move);
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// A picture goes to the view only when it changed; closed by the user, the
// view gets none, the editor goes on, and opened again it is up to date.
TEST(Preview, ClosedByTheUserItGetsNothingUntilOpenedAgain) {
  PreviewEditor e;
  uint32_t shown = 0;
  e.Toggle().ExpectPreview("opened");
  e.host.Check([&] { shown = e.host.PicturesShown(); });
  e.host.Move(400, 100).Wait(10).Move(420, 120).Wait(10);
  e.host.Check([&] { EXPECT_EQ(e.host.PicturesShown(), shown) << "nothing changed, nothing handed"; });
  e.host.Check([&] { e.host.UserClosesPictureView(); });
  e.Click(GridCellX(5), GridCellY(5));
  e.host.Check([&] {
    EXPECT_FALSE(e.host.PictureViewOpen());
    EXPECT_EQ(e.host.PicturesShown(), shown);
  });
  e.Toggle().ExpectPreview("opened again after a change made while closed");
  e.Toggle();
  e.host.Check([&] { EXPECT_FALSE(e.host.PictureViewOpen()) << "toggled closed"; });
  EXPECT_EQ(e.CloseAndRun(), 0);
}

// Asked for at start (kalder --preview), the view is open with the first
// screen's tiles before the user does anything.
TEST(Preview, OpensAtStartWhenAsked) {
  PreviewEditor e(false);
  OpenPreviewAtStart(true);
  e.host.Check([&e] {
    EXPECT_TRUE(e.host.PictureViewOpen());
    EXPECT_EQ(e.host.PicturesShown(), 1u) << "before the first input";
  });
  e.ExpectPreview("at start");
  const int code = e.CloseAndRun();
  OpenPreviewAtStart(false);
  EXPECT_EQ(code, 0);
}

}  // namespace
