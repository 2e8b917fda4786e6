#include "mouse/drag_outline.h"

#include <gtest/gtest.h>

#include "mouse/mouse_state.h"
#include "screen/graph.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;

bool StopAtOnce() { return true; }

// A region over a striped background; the pointer rests on the region, shown,
// with the left button held. The scripts start with a wait, so the n-th read
// of the drag is the first to see what follows Wait(n).
struct DragFixture : ::testing::Test {
  FreshMachine m;
  Region region;
  std::vector<uint8_t> before;

  DragFixture() {
    ControlBackground = 7;  // as the control layer above starts it
    for (int16_t x = 0; x < 640; ++x) {
      SetColor(static_cast<uint16_t>(1 + x % 14));
      Line(x, 0, x, 479);
    }
    before.assign(m.graphics.Pixels(), m.graphics.Pixels() + 640 * 480);
    region.Init(100, 100, 140, 120);
    m.machine.mouse().MoveTo(120, 110);
    m.machine.mouse().SetButton(0, true);
    MouseShow();
  }

  uint8_t Before(int16_t x, int16_t y) const { return before[static_cast<size_t>(y * 640 + x)]; }

  // After the drag: the old area blank, every other pixel as it was.
  void ExpectOnlyOldAreaBlanked(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    for (int16_t y = 0; y < 480; ++y) {
      for (int16_t x = 0; x < 640; ++x) {
        const bool inside = x1 <= x && x <= x2 && y1 <= y && y <= y2;
        ASSERT_EQ(m.Pixel(x, y), inside ? 7 : Before(x, y)) << x << "," << y;
      }
    }
  }

  // Drawing state after the drag: copying again, grey colour and fill.
  void ExpectCopyModeAndGrey() {
    EXPECT_EQ(m.graphics.GetColor(), 7);
    EXPECT_EQ(m.graphics.GetFillSettings().color, 7);
    SetColor(4);
    Line(0, 470, 10, 470);
    EXPECT_EQ(m.Pixel(5, 470), 4) << "a line drawn after the drag copies";
  }
};

TEST_F(DragFixture, StopThatHoldsAtOnceLeavesTheRegionAndItsBlank) {
  m.host.Wait(2).Move(150, 115).Wait(1000);
  DragOutline(region, StopAtOnce);
  EXPECT_EQ(MouseState.X, 150) << "the stopping reading saw the move";
  EXPECT_EQ(region.x1, 100);
  EXPECT_EQ(region.y1, 100);
  EXPECT_EQ(region.x2, 140);
  EXPECT_EQ(region.y2, 120);
  ExpectOnlyOldAreaBlanked(100, 100, 140, 120);
  EXPECT_TRUE(m.machine.mouse().Visible());
  EXPECT_EQ(MouseState.Shown, 1);
  ExpectCopyModeAndGrey();
}

TEST_F(DragFixture, OutlineFollowsThePointerUpToTheRelease) {
  m.host.Wait(5).Move(130, 115).Wait(5).Check([&] {
    EXPECT_FALSE(m.machine.mouse().Visible()) << "the outline stands in for the pointer";
    // Outline now at 110,105-150,125: black on the blank, the stripes'
    // colour xor 7 outside it; the old outline is gone.
    EXPECT_EQ(m.Pixel(120, 105), 0);
    EXPECT_EQ(m.Pixel(150, 115), Before(150, 115) ^ 7);
    EXPECT_EQ(m.Pixel(110, 115), 0);
    EXPECT_EQ(m.Pixel(120, 100), 7);
    EXPECT_EQ(m.Pixel(100, 110), 7);
    EXPECT_EQ(m.Pixel(145, 130), Before(145, 130));
  });
  m.host.Move(137, 118).Release(Button::Left).Wait(1000);
  DragOutline(region, LeftReleased);
  EXPECT_EQ(MouseState.X, 137);
  EXPECT_EQ(region.x1, 117) << "the last move, right before the release, is followed too";
  EXPECT_EQ(region.y1, 108);
  EXPECT_EQ(region.x2, 157);
  EXPECT_EQ(region.y2, 128);
  ExpectOnlyOldAreaBlanked(100, 100, 140, 120);
  EXPECT_TRUE(m.machine.mouse().Visible());
  EXPECT_EQ(m.machine.mouse().X(), 137) << "the pointer reappears where it is";
  ExpectCopyModeAndGrey();
}

TEST_F(DragFixture, ALockedAxisMovesTheRegionAlongTheOtherOnly) {
  MouseSetYRange(110, 110);
  m.host.Wait(3).Move(90, 200).Wait(3).Move(60, 20).Wait(3).Move(70, 400).Wait(3).Release(Button::Left).Wait(1000);
  DragOutline(region, LeftReleased);
  EXPECT_EQ(region.x1, 50);
  EXPECT_EQ(region.x2, 90);
  EXPECT_EQ(region.y1, 100);
  EXPECT_EQ(region.y2, 120);
  ExpectOnlyOldAreaBlanked(100, 100, 140, 120);
}

TEST_F(DragFixture, AHiddenPointerStaysHidden) {
  MouseHide();
  m.host.Wait(3).Move(125, 110).Wait(3).Release(Button::Left).Wait(1000);
  DragOutline(region, LeftReleased);
  EXPECT_EQ(region.x1, 105);
  EXPECT_EQ(m.machine.mouse().Counter(), -1) << "every hide of the drag undone, no more";
}

}  // namespace
