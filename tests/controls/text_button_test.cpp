#include "controls/text_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse/mouse_state.h"
#include "screen/graph.h"
#include "support/fresh_machine.h"

namespace {

void FillArea(FreshMachine& m, uint8_t colour) {
  for (int16_t y = 0; y < 80; ++y) {
    for (int16_t x = 0; x < 200; ++x) m.graphics.SetPixel(x, y, colour);
  }
}

TEST(DrawRaisedBevel, StaysInItsBoxAndTheDarkEdgeOwnsTwoCorners) {
  FreshMachine m;
  FillArea(m, 3);
  DrawRaisedBevel(10, 10, 20, 12);
  for (int16_t y = 0; y < 40; ++y) {
    for (int16_t x = 0; x < 50; ++x) {
      if (x < 10 || x > 30 || y < 10 || y > 22) {
        ASSERT_EQ(m.Pixel(x, y), 3) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(m.Pixel(10, 10), 15);
  EXPECT_EQ(m.Pixel(30, 10), 8);
  EXPECT_EQ(m.Pixel(10, 22), 8);
  EXPECT_EQ(m.Pixel(30, 22), 8);
  EXPECT_EQ(m.Pixel(11, 11), 15);
  EXPECT_EQ(m.Pixel(29, 21), 8);
  EXPECT_EQ(m.Pixel(12, 12), 3) << "two pixels wide";
  EXPECT_EQ(GetColor(), 8);
}

TEST(TextButton, SizeFollowsCaptionAndPads) {
  struct Case {
    std::string caption;
    uint8_t padX, padY;
    int16_t width, height;  // x2 - x1, y2 - y1
  };
  const Case cases[] = {
      {"", 0, 0, 6, 14},  // an empty caption is still 8 high
      {"", 3, 2, 12, 18},
      {"W", 0, 0, 14, 14},
      {"Ok", 5, 5, 32, 24},
      {std::string(300, 'x'), 0, 0, 255 * 8 + 6, 14},  // cut to 255 characters
  };
  FreshMachine m;
  for (const Case& c : cases) {
    TextButton button;
    button.Init(20, 30, c.padX, c.padY, c.caption);
    EXPECT_EQ(button.x1, 20);
    EXPECT_EQ(button.y1, 30);
    EXPECT_EQ(button.x2 - button.x1, c.width) << c.caption.size() << " characters";
    EXPECT_EQ(button.y2 - button.y1, c.height) << c.caption.size() << " characters";
  }
}

TEST(TextButton, PressedLookShadowsTopLeftAndMovesTheCaption) {
  FreshMachine m;
  TextButton button;
  button.Init(20, 30, 5, 5, "Ok");  // 20..52 x 30..54
  EXPECT_EQ(m.Pixel(20, 30), 0) << "black outline";
  EXPECT_EQ(m.Pixel(52, 54), 0) << "the outline stays visible on all sides";
  EXPECT_EQ(m.Pixel(21, 31), 15);
  EXPECT_EQ(m.Pixel(51, 53), 8);
  EXPECT_EQ(m.Pixel(24, 34), 7) << "pad";
  uint8_t raisedCaption[10][18];
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 18; ++x) raisedCaption[y][x] = m.Pixel(29 + x, 39 + y);
  }

  button.DrawDown();
  EXPECT_EQ(button.raised, 0);
  EXPECT_EQ(m.Pixel(20, 30), 0);
  EXPECT_EQ(m.Pixel(52, 54), 0);
  EXPECT_EQ(m.Pixel(21, 31), 8);
  EXPECT_EQ(m.Pixel(22, 53), 8) << "two columns of shadow down the left";
  EXPECT_EQ(m.Pixel(51, 32), 8) << "two rows of shadow along the top";
  EXPECT_EQ(m.Pixel(51, 53), 7) << "no light or dark edge bottom right";
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 18; ++x) {
      ASSERT_EQ(m.Pixel(31 + x, 41 + y), raisedCaption[y][x]) << "caption 2 right and 2 down, " << x << "," << y;
    }
  }
}

TEST(TextButton, ClickEndsRaisedWithColourRestoredAndThePointerAsItWas) {
  FreshMachine m;
  m.host.Wait(100000);  // the pointer is hidden, as after start-up
  TextButton button;
  button.Init(20, 30, 5, 5, "Ok");
  SetColor(5);
  button.Click(440, 50);
  EXPECT_EQ(button.raised, 1);
  EXPECT_EQ(m.Pixel(21, 31), 15) << "raised look";
  EXPECT_EQ(GetColor(), 5);
  EXPECT_EQ(m.machine.SoundingFrequency(), 0);
  EXPECT_FALSE(m.machine.mouse().Visible()) << "hide and show nest";

  MouseShow();
  button.Click(0, 50);
  EXPECT_TRUE(m.machine.mouse().Visible());
}

TEST(Beep, SilentUpToEighteenHertzAndHoldsForTheDuration) {
  struct Case {
    uint16_t frequency;
    bool sounds;
  };
  const Case cases[] = {{0, false}, {18, false}, {19, true}, {440, true}};
  for (const Case& c : cases) {
    FreshMachine m;
    const uint32_t start = m.host.NowMs();
    Beep(c.frequency, 75);
    EXPECT_EQ(m.host.NowMs() - start, 75u) << c.frequency << " Hz";
    EXPECT_EQ(m.machine.SoundingFrequency(), 0) << "speaker off afterwards";
    using Tones = std::vector<std::pair<uint32_t, uint16_t>>;
    const Tones expected = c.sounds ? Tones{{start, c.frequency}, {start + 75, 0}} : Tones{};
    EXPECT_EQ(m.host.Tones(), expected) << c.frequency << " Hz";
  }
}

}  // namespace
