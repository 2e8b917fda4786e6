#include "screen/save_under.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screen/graph.h"
#include "support/fresh_machine.h"

namespace {

using Screen = std::vector<uint8_t>;

struct SaveUnderFixture : ::testing::Test {
  FreshMachine m;
  uint32_t heapBase = 0;

  SaveUnderFixture() {
    // A screen where every pixel differs from its neighbours, so a restore
    // put back one pixel off shows.
    for (int16_t y = 0; y < 480; ++y) {
      for (int16_t x = 0; x < 640; ++x) m.machine.graphics().SetPixel(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
    }
    heapBase = m.machine.heap().Used();
  }
  Screen Shot() {
    const uint8_t* p = m.machine.graphics().Pixels();
    return Screen(p, p + 640 * 480);
  }
  // Every pixel of x1,y1..x2,y2 is grey, and the ring around it is not.
  void ExpectClearedExactly(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const Screen& before) {
    for (int16_t y = y1 - 1; y <= y2 + 1; ++y) {
      for (int16_t x = x1 - 1; x <= x2 + 1; ++x) {
        const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        const uint8_t want = inside ? 7 : before[static_cast<size_t>(y * 640 + x)];
        ASSERT_EQ(m.Pixel(x, y), want) << x << "," << y << (inside ? " inside" : " outside");
      }
    }
  }
};

TEST_F(SaveUnderFixture, CaptionedWindowSavesFiveRowsAboveAndRestoresThemExactly) {
  const Screen before = Shot();
  SaveUnder(400, 50, 480, 110, "ERROR !!!");
  ExpectClearedExactly(400, 45, 480, 110, before);
  EXPECT_EQ(GetFillSettings().pattern, kSolidFill);
  EXPECT_EQ(GetFillSettings().color, 7);
  EXPECT_EQ(SaveTop, 2);

  SetFillStyle(kSolidFill, 4);
  Bar(400, 45, 480, 110);  // the window drawn over the saved area
  RestoreUnder();
  EXPECT_EQ(Shot(), before);
  EXPECT_EQ(SaveTop, 1);
  EXPECT_EQ(m.machine.heap().Used(), heapBase) << "the saved image is freed";
}

TEST_F(SaveUnderFixture, EmptyCaptionSavesExactlyTheRectangle) {
  const Screen before = Shot();
  SaveUnder(400, 50, 480, 110, "");
  ExpectClearedExactly(400, 50, 480, 110, before);
  RestoreUnder();
  EXPECT_EQ(Shot(), before);
}

TEST_F(SaveUnderFixture, NestedSavesRestoreInnermostFirstEachAtItsPlace) {
  const Screen before = Shot();
  SaveUnder(100, 100, 300, 200, "");
  SetFillStyle(kSolidFill, 1);
  Bar(120, 120, 280, 180);  // the outer window's contents
  const Screen outerOpen = Shot();

  SaveUnder(200, 150, 400, 250, "INNER");  // overlaps the outer window
  ExpectClearedExactly(200, 145, 400, 250, outerOpen);
  RestoreUnder();
  EXPECT_EQ(Shot(), outerOpen) << "the inner restore brings back the outer window";
  RestoreUnder();
  EXPECT_EQ(Shot(), before);
  EXPECT_EQ(m.machine.heap().Used(), heapBase);
}

TEST_F(SaveUnderFixture, AreasTooLargeForOneRecordAreStoredWhole) {
  struct Area {
    int16_t x1, y1, x2, y2;
    const char* what;
  };
  // 640 pixels wide, a row takes 320 bytes: 204 rows make the largest
  // record that fits 16 bits.
  for (const Area& a : {Area{0, 0, 639, 203, "the largest single record"},
                        Area{0, 0, 639, 204, "one row more"},
                        Area{0, 0, 639, 479, "the whole screen"},
                        Area{100, 100, 672, 472, "a dialog of 4 columns by 30 rows, partly off the screen"}}) {
    const Screen before = Shot();
    SaveUnder(a.x1, a.y1, a.x2, a.y2, "");
    ASSERT_EQ(SaveTop, 2) << a.what;
    EXPECT_EQ(m.Pixel(a.x1, a.y1), 7) << a.what << ": cleared";
    EXPECT_EQ(m.Pixel(std::min<int16_t>(a.x2, 639), std::min<int16_t>(a.y2, 479)), 7) << a.what << ": cleared";
    SetFillStyle(kSolidFill, 4);
    Bar(a.x1, a.y1, a.x2, a.y2);
    RestoreUnder();
    EXPECT_EQ(Shot(), before) << a.what;
    EXPECT_EQ(m.machine.heap().Used(), heapBase) << a.what;
  }
}

TEST_F(SaveUnderFixture, RestoreOnAnEmptyStackDoesNothing) {
  const Screen before = Shot();
  RestoreUnder();
  EXPECT_EQ(Shot(), before);
  EXPECT_EQ(SaveTop, 1);
}

TEST_F(SaveUnderFixture, SixteenthSaveIsRefusedAndItsRestoreSkipped) {
  const Screen before = Shot();
  for (int16_t i = 0; i < 15; ++i) {
    const auto at = static_cast<int16_t>(10 * i);
    SaveUnder(at, at, at + 50, at + 50, "");
  }
  ASSERT_EQ(SaveTop, 16);
  const Screen full = Shot();
  const uint32_t heapFull = m.machine.heap().Used();

  SaveUnder(500, 300, 600, 400, "FULL");
  EXPECT_EQ(SaveTop, 16);
  EXPECT_EQ(Shot(), full) << "a refused save leaves the screen as it is";
  EXPECT_EQ(m.machine.heap().Used(), heapFull);

  RestoreUnder();  // the refused window closes
  EXPECT_EQ(SaveTop, 16);
  EXPECT_EQ(Shot(), full) << "the refused window's restore takes no other window's entry";

  for (int i = 0; i < 15; ++i) RestoreUnder();
  EXPECT_EQ(SaveTop, 1);
  EXPECT_EQ(Shot(), before);
  EXPECT_EQ(m.machine.heap().Used(), heapBase);
}

}  // namespace
