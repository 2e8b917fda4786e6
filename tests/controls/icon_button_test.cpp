#include "controls/icon_button.h"

#include <gtest/gtest.h>

#include "mouse/mouse_state.h"
#include "support/fresh_machine.h"
#include "support/temp_drive.h"

namespace {

struct IconButtonTest : ::testing::Test {
  FreshMachine m;
  TempDrive dir;
};

TEST_F(IconButtonTest, SizeFollowsSpriteAndPads) {
  dir.MakeFile("WIDE.SPR", "9\r\n3\r\n");
  struct Case {
    const char* file;
    uint8_t padX, padY;
    int16_t x2, y2;
  };
  const Case cases[] = {
      {"QUIT.SPR", 2, 2, 83, 418},  // the built-in 20 x 20 sprite
      {"SAVE.SPR", 2, 4, 83, 422},
      {"NONE.SPR", 2, 3, 64, 401},  // a one-cell sprite: 2 padX + 6 by 2 padY + 6
      {"WIDE.SPR", 0, 1, 69, 400},
  };
  for (const Case& c : cases) {
    IconButton button;
    button.Init(55, 390, c.padX, c.padY, c.file);
    EXPECT_EQ(button.x1, 55) << c.file;
    EXPECT_EQ(button.y1, 390) << c.file;
    EXPECT_EQ(button.x2, c.x2) << c.file;
    EXPECT_EQ(button.y2, c.y2) << c.file;
  }
}

TEST_F(IconButtonTest, RaisedAndPressedCornersAndSpritePlace) {
  dir.MakeFile("DOT.SPR", "0\r\n0\r\nE\r\n");
  IconButton button;
  button.Init(100, 100, 2, 2, "DOT.SPR");  // 100..109 square
  EXPECT_EQ(button.raised, 1);
  EXPECT_EQ(m.Pixel(100, 100), 0) << "black outline top left";
  EXPECT_EQ(m.Pixel(109, 100), 0) << "outline's top edge stays";
  EXPECT_EQ(m.Pixel(100, 109), 0) << "outline's left edge stays";
  EXPECT_EQ(m.Pixel(109, 109), 8) << "bevel covers the bottom right";
  EXPECT_EQ(m.Pixel(109, 101), 8) << "dark owns the top right of the bevel";
  EXPECT_EQ(m.Pixel(101, 109), 8) << "and its bottom left";
  EXPECT_EQ(m.Pixel(101, 101), 15);
  EXPECT_EQ(m.Pixel(102, 102), 15);
  EXPECT_EQ(m.Pixel(103, 103), 7) << "pad";
  EXPECT_EQ(m.Pixel(105, 105), 4) << "sprite at padX + 3, padY + 3";

  button.DrawDown();
  EXPECT_EQ(button.raised, 0);
  EXPECT_EQ(m.Pixel(100, 100), 0) << "outer ring kept";
  EXPECT_EQ(m.Pixel(109, 109), 8) << "outer ring kept";
  EXPECT_EQ(m.Pixel(101, 101), 8);
  EXPECT_EQ(m.Pixel(108, 102), 8) << "shadow along the top";
  EXPECT_EQ(m.Pixel(102, 108), 8) << "shadow down the left";
  EXPECT_EQ(m.Pixel(108, 108), 7) << "no light or dark edge bottom right";
  EXPECT_EQ(m.Pixel(105, 105), 7) << "sprite moved away";
  EXPECT_EQ(m.Pixel(107, 107), 4) << "sprite 2 right and 2 down";

  button.DrawUp();
  EXPECT_EQ(m.Pixel(101, 101), 15);
  EXPECT_EQ(m.Pixel(105, 105), 4);
  EXPECT_EQ(m.Pixel(107, 107), 7);
}

TEST_F(IconButtonTest, ClickHoldsSilentlyAndLeavesThePointerShown) {
  m.host.Wait(100000);
  IconButton button;
  button.Init(55, 390, 2, 2, "QUIT.SPR");
  MouseShow();
  MouseHide();
  MouseHide();  // hidden twice: Shown says hidden, the driver counts two
  const uint32_t start = m.host.NowMs();
  button.Click(0, 75);
  EXPECT_EQ(m.host.NowMs() - start, 75u);
  EXPECT_TRUE(m.host.Tones().empty());
  EXPECT_EQ(button.raised, 1);
  EXPECT_EQ(m.Pixel(56, 391), 15) << "raised look";
  EXPECT_EQ(MouseState.Shown, 1);
  EXPECT_EQ(m.machine.mouse().Counter(), -1) << "one show for two hides";

  MouseShow();
  button.Click(0, 75);
  EXPECT_TRUE(m.machine.mouse().Visible());
}

}  // namespace
