#include "machine/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fresh_machine.h"

namespace {

using platform::Button;

struct Reading {
  uint16_t buttons, x, y;
  bool operator==(const Reading& o) const { return buttons == o.buttons && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "buttons " << r.buttons << " at " << r.x << "," << r.y;
}

Reading Read(platform::MouseDriver& mouse) {
  Reading r{};
  mouse.Read(r.buttons, r.x, r.y);
  return r;
}

TEST(MouseDriver, HideNeedsMatchingShow) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.Reset();
  EXPECT_FALSE(mouse.Visible());
  mouse.Show();
  EXPECT_TRUE(mouse.Visible());
  mouse.Show();  // never above 0
  EXPECT_EQ(mouse.Counter(), 0);
  mouse.Hide();
  mouse.Hide();
  mouse.Show();
  EXPECT_FALSE(mouse.Visible());
  EXPECT_EQ(mouse.Counter(), -1);
  mouse.Show();
  EXPECT_TRUE(mouse.Visible());
}

TEST(MouseDriver, ResetHidesPointerAtCentreWithFullRange) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.SetXRange(100, 200);
  mouse.SetYRange(100, 200);
  mouse.Show();
  EXPECT_EQ(mouse.Reset(), 0xFFFF);
  EXPECT_EQ(mouse.X(), 320);
  EXPECT_EQ(mouse.Y(), 240);
  EXPECT_EQ(mouse.Counter(), -1);
  mouse.MoveTo(639, 479);
  EXPECT_EQ(mouse.X(), 639);
  EXPECT_EQ(mouse.Y(), 479);
  mouse.MoveTo(-5, 900);
  EXPECT_EQ(mouse.X(), 0);
  EXPECT_EQ(mouse.Y(), 479);
}

// Whatever the host pointer does meanwhile, reads answer with the reset's
// centre and no button down until the pass under way ends; then the
// pointer follows the host again.
TEST(MouseDriver, ResetIsWhatThePassUnderWaySees) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.SetButton(0, true);
  m.host.Move(100, 100).Wait(1000);
  mouse.Reset();
  EXPECT_EQ(Read(mouse), (Reading{0, 320, 240}));
  EXPECT_EQ(Read(mouse), (Reading{0, 320, 240}));
  m.machine.input().EndPass();
  EXPECT_EQ(Read(mouse), (Reading{0, 100, 100}));
}

TEST(MouseDriver, ResetWithoutDriverReportsZeroAndChangesNothing) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.MoveTo(10, 20);
  mouse.Show();
  mouse.SetInstalled(false);
  EXPECT_EQ(mouse.Reset(), 0);
  EXPECT_EQ(mouse.X(), 10);
  EXPECT_EQ(mouse.Y(), 20);
  EXPECT_TRUE(mouse.Visible());
}

TEST(MouseDriver, RangeClampsPointerAndTakesReversedLimits) {
  struct Case {
    int16_t min, max, hostX;
    int16_t expected;
  };
  const Case cases[] = {
      {100, 200, 50, 100}, {100, 200, 150, 150}, {100, 200, 900, 200},
      {300, 100, 50, 100}, {300, 100, 400, 300}, {-50, -10, 5, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " host " << c.hostX);
    FreshMachine m;
    platform::MouseDriver& mouse = m.machine.mouse();
    mouse.SetXRange(c.min, c.max);
    mouse.SetYRange(c.min, c.max);
    mouse.MoveTo(c.hostX, c.hostX);
    EXPECT_EQ(mouse.X(), c.expected);
    EXPECT_EQ(mouse.Y(), c.expected);
  }
}

TEST(MouseDriver, NarrowedRangeClampsAtOnceAndWideRangeFollowsHostAgain) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.MoveTo(320, 240);
  mouse.SetXRange(400, 500);
  mouse.SetYRange(0, 100);
  EXPECT_EQ(mouse.X(), 400);  // without waiting for motion
  EXPECT_EQ(mouse.Y(), 100);
  mouse.SetXRange(0, 639);
  mouse.SetYRange(0, 479);
  EXPECT_EQ(mouse.X(), 400);
  mouse.MoveTo(50, 60);
  EXPECT_EQ(mouse.X(), 50);
  EXPECT_EQ(mouse.Y(), 60);
}

// Each distinct reading in the order passes of one read each saw them.
std::vector<Reading> Changes(platform::Machine& machine, int passes) {
  std::vector<Reading> seen;
  for (int i = 0; i < passes; ++i) {
    const Reading r = Read(machine.mouse());
    machine.input().EndPass();
    if (seen.empty() || !(seen.back() == r)) seen.push_back(r);
  }
  return seen;
}

TEST(MouseDriver, ButtonsBeyondTheSixteenBitsAreIgnored) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.SetButton(1, true);
  for (uint8_t button : {uint8_t{16}, uint8_t{31}, uint8_t{32}, uint8_t{33}, uint8_t{255}}) {
    mouse.SetButton(button, true);
    EXPECT_EQ(mouse.Buttons(), 2) << "button " << int{button};
    mouse.SetButton(button, false);
    EXPECT_EQ(mouse.Buttons(), 2) << "button " << int{button};
  }
  mouse.SetButton(15, true);
  EXPECT_EQ(mouse.Buttons(), 0x8002);
}

TEST(MouseDriver, ReadReportsButtonBitsAndPosition) {
  FreshMachine m;
  m.host.Move(30, 40).Press(Button::Left).Press(Button::Middle).Press(Button::Right).Release(Button::Left).Wait(10000);
  // The three presses came together.
  EXPECT_EQ(Changes(m.machine, 2000), (std::vector<Reading>{{0, 30, 40}, {7, 30, 40}, {6, 30, 40}}));
}

// However close together, every change reaches the reads, in order.
TEST(MouseDriver, AClickBetweenTwoReadsIsSeenWholeAndInOrder) {
  FreshMachine m;
  m.host.Move(5, 5).Press(Button::Left).Move(6, 6).Release(Button::Left).Move(7, 7).Wait(10000);
  EXPECT_EQ(Changes(m.machine, 2000),
            (std::vector<Reading>{{0, 5, 5}, {1, 5, 5}, {1, 6, 6}, {0, 6, 6}, {0, 7, 7}}));
}

}  // namespace
