/*
 * Checks the mouse layer against a simulated machine: how driver state is copied into MouseState,
 * how nested hides count, and how regions and region lists test for a hit. Tests place the pointer
 * and buttons on the driver, call the layer, then compare MouseState, the driver or the pixels.
 * MouseState.X, Y and the button fields change only once MouseRead has run, while the rectangle
 * and list tests need no read before them. Tests that need timed input script it on the host
 * instead.
 */
#include <gtest/gtest.h>

#include "mouse/mouse_state.h"
#include "mouse/region.h"
#include "runtime/runtime.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;

// The user sits still for a long while; the tests set the pointer and the
// buttons on the driver directly.
struct MouseFixture : ::testing::Test {
  FreshMachine m;
  MouseFixture() {
    ControlBackground = 7;  // as the control layer above starts it
    m.host.Wait(100000);
  }
  void Point(int16_t x, int16_t y) { m.machine.mouse().MoveTo(x, y); }
  void Hold(bool left, bool right, bool middle) {
    m.machine.mouse().SetButton(0, left);
    m.machine.mouse().SetButton(1, right);
    m.machine.mouse().SetButton(2, middle);
  }
};

TEST_F(MouseFixture, ResetRemembersTwiceTheCentreAndHides) {
  EXPECT_EQ(MouseState.X, 320);
  EXPECT_EQ(MouseState.Y, 240);
  EXPECT_EQ(MouseState.MaxX, 640);
  EXPECT_EQ(MouseState.MaxY, 480);
  EXPECT_EQ(MouseState.Shown, 0);
  EXPECT_FALSE(m.machine.mouse().Visible());
}

// FreshMachine has already started the layers with a driver present, so they are started again
// after it is taken away. X is then 0 and not the 320 of a normal start, which shows that the
// start clears MouseState and the reset fills in nothing but DriverMissing.
TEST(MouseReset, WithoutDriverChangesOnlyDriverMissing) {
  FreshMachine m;
  m.machine.mouse().SetInstalled(false);
  StartTestedLayers();
  EXPECT_EQ(MouseState.DriverMissing, 1);
  EXPECT_EQ(MouseState.X, 0);
  EXPECT_EQ(MouseState.MaxX, 0);
  EXPECT_EQ(MouseState.Shown, 0);
}

// The driver keeps a counter and shows the pointer at 0, while Shown only holds the last request.
// The counter goes -1, 0 on the show, -2 after two hides, -1 on MouseShowIfHidden, 0 on the last
// MouseShow, and -1 after the two conditional hides, of which the second makes no call.
TEST_F(MouseFixture, HideNestsAndShowIfHiddenCallsOnce) {
  MouseShow();
  EXPECT_TRUE(m.machine.mouse().Visible());
  MouseHide();
  MouseHide();
  MouseShowIfHidden();
  EXPECT_EQ(MouseState.Shown, 1);
  EXPECT_FALSE(m.machine.mouse().Visible()) << "the driver still counts one hide";
  MouseShowIfHidden();  // Shown says shown: no call
  EXPECT_FALSE(m.machine.mouse().Visible());
  MouseShow();
  EXPECT_TRUE(m.machine.mouse().Visible());
  MouseHideIfShown();
  MouseHideIfShown();
  EXPECT_EQ(m.machine.mouse().Counter(), -1) << "one hide only";
}

// A negative corner turns into a large unsigned number: -5 becomes 65531, so a pointer at 0 counts
// as left of it and the test fails.
TEST_F(MouseFixture, InRectComparesUnsignedAndIncludesCorners) {
  struct Case {
    int16_t px, py, x1, y1, x2, y2;
    bool inside;
  };
  const Case cases[] = {
      {10, 10, 10, 10, 20, 20, true},  {20, 20, 10, 10, 20, 20, true},  {21, 20, 10, 10, 20, 20, false},
      {0, 0, -5, 0, 20, 20, false},    {5, 5, -5, -5, 20, 20, false},   {639, 5, 0, -1, 639, 20, false},
  };
  for (const Case& c : cases) {
    Point(c.px, c.py);
    EXPECT_EQ(MouseInRect(c.x1, c.y1, c.x2, c.y2), c.inside)
        << c.px << "," << c.py << " in " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(MouseFixture, ButtonCodeAndHitForEachCombination) {
  Region r;
  r.Init(100, 100, 120, 120);
  struct Case {
    bool left, right, middle;
    uint8_t code;
    bool hit1, hit2, hit3;
  };
  // Left adds 1 and right adds 2; the middle button adds nothing. Hit(n) wants every button in n
  // held but allows more, so code 3 satisfies 1, 2 and 3, while code 1 satisfies 1 alone.
  const Case cases[] = {
      {false, false, false, 0, false, false, false}, {true, false, false, 1, true, false, false},
      {false, true, false, 2, false, true, false},   {true, true, false, 3, true, true, true},
      {false, false, true, 0, false, false, false},
  };
  Point(110, 110);
  for (const Case& c : cases) {
    Hold(c.left, c.right, c.middle);
    MouseRead();
    EXPECT_EQ(ButtonCode(), c.code);
    EXPECT_EQ(r.Hit(1), c.hit1) << int(c.code);
    EXPECT_EQ(r.Hit(2), c.hit2) << int(c.code);
    EXPECT_EQ(r.Hit(3), c.hit3) << int(c.code);
    EXPECT_FALSE(r.Hit(0));
    EXPECT_FALSE(r.Hit(4));
  }
}

TEST(MouseRead, PressAndReleaseWithNoTimeBetweenAreBothSeen) {
  FreshMachine m;
  m.host.Move(50, 60).Press(Button::Left).Release(Button::Left).Wait(1000);
  // One read must not swallow both events, or Left would never be seen as 1 and this loop would
  // miss the click.
  for (MouseRead(); MouseState.Left == 0; MouseRead()) EndPass();
  EXPECT_EQ(MouseState.X, 50);
  EXPECT_EQ(MouseState.Y, 60);
  WaitMouseRelease();
  EXPECT_EQ(MouseState.Left, 0);
}

TEST(WaitMouseRelease, WaitsForLeftAndRightButIgnoresTheMiddle) {
  FreshMachine m;
  // The middle button is never released, so a wait that counted it would not end with the left
  // release at 30 ms.
  m.host.Press(Button::Middle).Press(Button::Left).Wait(30).Release(Button::Left).Wait(5);
  for (MouseRead(); MouseState.Left == 0; MouseRead()) EndPass();
  WaitMouseRelease();
  EXPECT_EQ(MouseState.Left, 0);
  EXPECT_EQ(MouseState.Middle, 1);
  EXPECT_GE(m.ElapsedMs(), 30u) << "it waited for the release";
}

TEST_F(MouseFixture, RangesAreRememberedAndClampThePointer) {
  MouseSetXRange(100, 200);
  MouseSetYRange(50, 60);
  EXPECT_EQ(MouseState.MinX, 100);
  EXPECT_EQ(MouseState.MaxY, 60);
  Point(10, 400);
  MouseRead();
  EXPECT_EQ(MouseState.X, 100);
  EXPECT_EQ(MouseState.Y, 60);
}

TEST_F(MouseFixture, RegionFillAndOutlineLeaveTheirStyle) {
  Region r;
  r.Init(10, 10, 20, 15);
  r.Fill();
  EXPECT_EQ(m.Pixel(10, 10), 7);
  EXPECT_EQ(m.Pixel(20, 15), 7);
  // Both corners belong to the region: x 20 is filled, x 21 is not.
  EXPECT_EQ(m.Pixel(21, 15), 0);
  r.Outline(4);
  EXPECT_EQ(m.Pixel(20, 12), 4);
  EXPECT_EQ(m.Pixel(15, 12), 7);
  EXPECT_EQ(m.graphics.GetColor(), 4);
  EXPECT_EQ(m.graphics.GetFillSettings().color, 7);
}

TEST_F(MouseFixture, FindHitPrefersTheNewestAndMissesCleanly) {
  const uint32_t base = m.machine.heap().Used();
  RegionNode* head = nullptr;
  Region a, b;
  a.Init(0, 0, 100, 100);
  b.Init(50, 50, 150, 150);
  RegionList::Push(a, head);
  RegionList::Push(b, head);
  EXPECT_GT(m.machine.heap().Used(), base) << "nodes come from the machine's heap";

  RegionNode* found = nullptr;
  Point(60, 60);
  ASSERT_TRUE(RegionList::FindHit(head, found));
  EXPECT_EQ(found->region.x1, 50) << "overlap: the one pushed last wins";
  Point(10, 10);
  ASSERT_TRUE(RegionList::FindHit(head, found));
  EXPECT_EQ(found->region.x1, 0) << "the oldest node is reached";

  // This is the node of region a, a value that a miss must leave in place rather than set to null.
  RegionNode* untouched = head->next;
  found = untouched;
  Point(300, 300);
  EXPECT_FALSE(RegionList::FindHit(head, found));
  EXPECT_EQ(found, untouched);

  // An empty list is a list without a hit.
  Point(10, 10);
  EXPECT_FALSE(RegionList::FindHit(nullptr, found));
  EXPECT_EQ(found, untouched);
}

}  // namespace
