#include "controls/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "mouse/drag_outline.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/graph.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;

struct PixelCase {
  int16_t x, y;
  uint8_t colour;
  const char* what;
};

// A blue screen and the pointer shown. Scripts given to host run from the
// next read.
struct ScrollBarFixture : ::testing::Test {
  FreshMachine m;

  ScrollBarFixture() {
    SetFillStyle(kSolidFill, 1);
    Bar(0, 0, 639, 479);
    MouseShow();
  }
  std::vector<uint8_t> Shot() {
    const uint8_t* p = m.machine.graphics().Pixels();
    return std::vector<uint8_t>(p, p + 640 * 480);
  }
  void ExpectPixels(std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases) {
      EXPECT_EQ(m.Pixel(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
    }
  }
  // Nothing but grey inside the track: no thumb.
  void ExpectTrackBlank(const ScrollBar& bar) {
    for (int16_t y = bar.y1 + 1; y < bar.y2; ++y)
      for (int16_t x = bar.x1 + 1; x < bar.x2; ++x) ASSERT_EQ(m.Pixel(x, y), 7) << x << "," << y;
  }
};

void ExpectRegion(const Region& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* what) {
  EXPECT_EQ(r.x1, x1) << what;
  EXPECT_EQ(r.y1, y1) << what;
  EXPECT_EQ(r.x2, x2) << what;
  EXPECT_EQ(r.y2, y2) << what;
}

TEST_F(ScrollBarFixture, HorizontalTrackButtonsAndThumbToThePixel) {
  HorizontalScrollBar bar;
  bar.Init(100, 200, 132, 14, 1, 0, 0, 10);
  ExpectRegion(bar, 100, 200, 232, 214, "track");
  ExpectRegion(bar.minButton, 82, 200, 96, 214, "left arrow, 3 pixels clear of the track");
  ExpectRegion(bar.maxButton, 236, 200, 250, 214, "right arrow");
  ExpectRegion(bar.thumb, 101, 201, 131, 213, "thumb at the minimum");
  ExpectPixels({
      {100, 200, 8, "shadowed top-left"},
      {231, 200, 8, "shadowed top ends one short"},
      {232, 200, 15, "lit top-right corner"},
      {100, 214, 8, "shadowed left edge reaches the bottom"},
      {101, 214, 15, "lit bottom"},
      {200, 207, 7, "track surface"},
      // The thumb, centre m = 116, as two raised halves.
      {101, 201, 15, "lit left of the left half"},
      {115, 201, 15, "lit top of the left half"},
      {116, 201, 0, "black centre line"},
      {116, 213, 0, "black centre line to the bottom"},
      {117, 205, 15, "lit left of the right half"},
      {130, 201, 15, "lit top of the right half"},
      {131, 201, 0, "black right edge"},
      {101, 213, 0, "black bottom"},
      {101, 212, 15, "the second bottom line starts one in"},
      {102, 212, 0, "bottom edge is bevel + 1 lines thick"},
      {110, 207, 7, "thumb surface"},
      {132, 207, 7, "track beyond the thumb"},
  });
}

TEST_F(ScrollBarFixture, VerticalTrackButtonsAndThumbToThePixel) {
  VerticalScrollBar bar;
  bar.Init(300, 100, 132, 14, 1, 10, 0, 10);
  ExpectRegion(bar, 300, 100, 314, 232, "track");
  ExpectRegion(bar.maxButton, 300, 82, 314, 96, "up arrow above the track");
  ExpectRegion(bar.minButton, 300, 236, 314, 250, "down arrow below it");
  ExpectRegion(bar.thumb, 301, 101, 313, 131, "thumb at the maximum, on top");
  ExpectPixels({
      {314, 100, 8, "shadowed top-right corner"},
      {314, 101, 15, "lit right edge"},
      {300, 232, 8, "shadowed left edge reaches the bottom"},
      {301, 232, 15, "lit bottom"},
      {301, 101, 15, "lit top of the upper half"},
      {313, 101, 0, "black right of the upper half"},
      {305, 116, 0, "black centre line"},
      {301, 116, 0, "centre line from the left edge"},
      {305, 117, 15, "lit top of the lower half"},
      {313, 120, 0, "black right of the lower half"},
      {305, 131, 0, "black bottom"},
      {305, 110, 7, "thumb surface"},
  });
}

TEST_F(ScrollBarFixture, ThumbCentresByValue) {
  struct Case {
    int16_t value;
    int16_t centre;
  };
  HorizontalScrollBar across;
  across.Init(100, 200, 132, 14, 1, 0, 0, 10);
  for (const Case& c : {Case{0, 116}, {10, 216}, {5, 166}, {1, 126}}) {
    across.SetPosition(c.value);
    EXPECT_EQ(across.position, c.value);
    ExpectRegion(across.thumb, c.centre - 15, 201, c.centre + 15, 213, "horizontal thumb");
    EXPECT_EQ(m.Pixel(c.centre, 207), 0) << "centre line at " << c.centre;
  }
  EXPECT_EQ(m.Pixel(116, 207), 7) << "earlier thumbs are blanked";

  VerticalScrollBar upright;
  upright.Init(400, 100, 132, 14, 1, 0, 0, 10);
  for (const Case& c : {Case{10, 116}, {0, 216}}) {
    upright.SetPosition(c.value);
    ExpectRegion(upright.thumb, 401, c.centre - 15, 413, c.centre + 15, "vertical thumb");
  }

  HorizontalScrollBar shortBar;
  shortBar.Init(100, 300, 33, 14, 1, 1, 0, 2);
  EXPECT_EQ(shortBar.thumb.x1 + 15, 100 + 16 + 1) << "t = 0.5 rounds away from zero";
}

TEST_F(ScrollBarFixture, SetPositionOutsideTheRangeChangesNothing) {
  HorizontalScrollBar bar;
  bar.Init(100, 200, 132, 14, 1, 5, 0, 10);
  MouseHide();  // a hide and show pair would leave Shown set
  const std::vector<uint8_t> before = Shot();
  for (int16_t value : {int16_t{-1}, int16_t{11}}) {
    bar.SetPosition(value);
    EXPECT_EQ(bar.position, 5);
    ExpectRegion(bar.thumb, 151, 201, 181, 213, "thumb unchanged");
  }
  EXPECT_TRUE(Shot() == before);
  EXPECT_EQ(MouseState.Shown, 0) << "the pointer is not touched";
  EXPECT_EQ(m.machine.mouse().Counter(), -1);
  bar.SetPosition(6);
  EXPECT_EQ(MouseState.Shown, 1) << "a move inside the range brackets the drawing";
}

TEST_F(ScrollBarFixture, EqualBoundsLeaveNoThumbUntilTheyDiffer) {
  VerticalScrollBar bar;
  bar.Init(300, 100, 132, 14, 1, -1, -150, -1);
  bar.SetRange(-1, -1);
  ExpectTrackBlank(bar);
  bar.SetPosition(-1);
  ExpectTrackBlank(bar);
  EXPECT_EQ(bar.position, -1);

  bar.position = -3;  // as the owner stores it before giving a new range
  bar.SetRange(-3, -1);
  ExpectRegion(bar.thumb, 301, 201, 313, 231, "thumb at the bottom for the minimum");
  EXPECT_EQ(m.Pixel(305, 216), 0);
}

TEST_F(ScrollBarFixture, InitWithEqualBoundsDrawsNoThumb) {
  HorizontalScrollBar bar;
  bar.Init(100, 200, 132, 14, 1, 0, 0, 0);
  ExpectTrackBlank(bar);
}

// The user grabs the thumb at (grabX, grabY), moves as moves says, rests,
// releases. The pauses let each reading see one step.
void ScriptDrag(platform::ScriptedHost& host, int16_t grabX, int16_t grabY,
                std::initializer_list<std::pair<int16_t, int16_t>> moves) {
  host.Move(grabX, grabY).Press(Button::Left).Wait(5);
  for (auto [x, y] : moves) host.Move(x, y).Wait(5);
  host.Release(Button::Left);
}

// Reads until the grabbing press is seen, as a loop does before it tests
// the thumb, then tests it.
bool Grabbed(const ScrollBar& bar) {
  for (MouseRead(); MouseState.Left == 0; MouseRead()) EndPass();
  return bar.HitThumb();
}

TEST_F(ScrollBarFixture, DragThumbSnapsToTheValueAndRestoresTheRanges) {
  MouseSetXRange(10, 600);
  MouseSetYRange(20, 400);
  HorizontalScrollBar bar;
  bar.Init(100, 200, 132, 14, 1, 0, 0, 10);
  ScriptDrag(m.host, 116, 207, {{130, 260}, {168, 150}});  // off the axis, too
  ASSERT_TRUE(Grabbed(bar));
  EXPECT_EQ(bar.DragThumb(LeftReleased), 5) << "52 pixels of 100 is 5.2 steps";
  EXPECT_EQ(bar.position, 5);
  ExpectRegion(bar.thumb, 151, 201, 181, 213, "snapped to the place of 5, not where it was let go");
  EXPECT_EQ(m.Pixel(166, 207), 0);
  EXPECT_EQ(MouseState.MinX, 10);
  EXPECT_EQ(MouseState.MaxX, 600);
  EXPECT_EQ(MouseState.MinY, 20);
  EXPECT_EQ(MouseState.MaxY, 400);
  EXPECT_EQ(MouseState.Y, 207) << "the drag ran along the axis only";
  m.machine.mouse().MoveTo(0, 479);
  EXPECT_EQ(m.machine.mouse().X(), 10) << "the driver has the old range back";
  EXPECT_EQ(m.machine.mouse().Y(), 400);
}

TEST_F(ScrollBarFixture, DragPastTheEndsStopsAtTheBounds) {
  HorizontalScrollBar across;
  across.Init(100, 200, 132, 14, 1, 3, 0, 10);
  ScriptDrag(m.host, 150, 207, {{639, 207}});
  ASSERT_TRUE(Grabbed(across));
  EXPECT_EQ(across.DragThumb(LeftReleased), 10);

  VerticalScrollBar upright;
  upright.Init(300, 100, 132, 14, 1, 5, 0, 10);
  ScriptDrag(m.host, 307, 170, {{307, 0}});
  ASSERT_TRUE(Grabbed(upright));
  EXPECT_EQ(upright.DragThumb(LeftReleased), 10) << "up raises the value";
  ScriptDrag(m.host, 307, 116, {{307, 479}});
  ASSERT_TRUE(Grabbed(upright));
  EXPECT_EQ(upright.DragThumb(LeftReleased), 0);
}

TEST_F(ScrollBarFixture, DragClampsAValueBeyondNewBounds) {
  HorizontalScrollBar bar;
  bar.Init(100, 200, 132, 14, 1, 10, 0, 10);
  bar.SetRange(0, 4);  // position 10 now lies outside: the thumb stays blank
  ScriptDrag(m.host, 216, 207, {});
  ASSERT_TRUE(Grabbed(bar)) << "the thumb answers where it was last drawn";
  EXPECT_EQ(bar.DragThumb(LeftReleased), 4);
  ExpectRegion(bar.thumb, 201, 201, 231, 213, "drawn at the place of 4, the new maximum");
  EXPECT_EQ(m.Pixel(216, 207), 0);
}

TEST_F(ScrollBarFixture, DragOnEqualBoundsReturnsMinimumAndLeavesNoThumb) {
  VerticalScrollBar bar;
  bar.Init(300, 100, 132, 14, 1, -1, -150, -1);
  bar.SetRange(-1, -1);
  ScriptDrag(m.host, 307, 116, {{307, 150}});
  ASSERT_TRUE(Grabbed(bar));
  EXPECT_EQ(bar.DragThumb(LeftReleased), -1);
  ExpectTrackBlank(bar);

  bar.position = 4;
  bar.SetRange(2, 2);
  ScriptDrag(m.host, 307, 150, {});  // the thumb Region stayed where the drag left it
  ASSERT_TRUE(Grabbed(bar));
  EXPECT_EQ(bar.DragThumb(LeftReleased), 2) << "the stored value is clamped to the single bound";
  ExpectTrackBlank(bar);
}

TEST_F(ScrollBarFixture, ANewRangeBlanksTheOldThumbWhereItWasDrawn) {
  VerticalScrollBar bar;
  bar.Init(300, 100, 132, 14, 1, -1, -150, -1);
  bar.SetPosition(-5);  // a little way down a long list
  const std::vector<uint8_t> before = Shot();
  // A short list: the stored value lies far outside the new range, whose
  // formula would put its thumb below the track.
  bar.SetRange(-3, -1);
  bar.SetPosition(-1);
  const std::vector<uint8_t> after = Shot();
  for (int16_t y = 0; y < 480; ++y) {
    for (int16_t x = 0; x < 640; ++x) {
      if (x > bar.x1 && x < bar.x2 && y > bar.y1 && y < bar.y2) continue;
      ASSERT_EQ(after[static_cast<size_t>(y * 640 + x)], before[static_cast<size_t>(y * 640 + x)])
          << "outside the track at " << x << "," << y;
    }
  }
  ExpectRegion(bar.thumb, 301, 101, 313, 131, "the new thumb at the top");
  EXPECT_EQ(m.Pixel(305, 165), 7) << "the old thumb is blanked";
}

TEST_F(ScrollBarFixture, ABarWithNoRoomForItsThumbToTravelKeepsItAtTheStart) {
  for (uint16_t length : {uint16_t{32}, uint16_t{31}, uint16_t{20}}) {
    HorizontalScrollBar bar;
    bar.Init(100, 200, length, 14, 1, 5, 0, 10);
    ExpectRegion(bar.thumb, 101, 201, 131, 213, "thumb at the start of the track");
    ScriptDrag(m.host, 116, 207, {{140, 207}});
    ASSERT_TRUE(bar.HitThumb()) << length;
    EXPECT_EQ(bar.DragThumb(LeftReleased), 5) << "the value stays, length " << length;
    ExpectRegion(bar.thumb, 101, 201, 131, 213, "thumb still at the start");
  }
}

TEST_F(ScrollBarFixture, ArrowAndThumbHitTests) {
  m.host.Wait(100000);
  HorizontalScrollBar bar;
  bar.Init(100, 200, 132, 14, 1, 0, 0, 10);
  struct Case {
    int16_t x, y;
    bool min, max, thumb;
  };
  for (const Case& c : {Case{89, 207, true, false, false}, {243, 207, false, true, false},
                        {116, 207, false, false, true}, {200, 207, false, false, false}}) {
    m.machine.mouse().MoveTo(c.x, c.y);
    EXPECT_EQ(bar.HitMinButton(), c.min) << c.x;
    EXPECT_EQ(bar.HitMaxButton(), c.max) << c.x;
    EXPECT_EQ(bar.HitThumb(), c.thumb) << c.x;
  }
}

}  // namespace
