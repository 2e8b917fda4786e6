#include "screen/panels.h"

#include <gtest/gtest.h>

#include "screen/graph.h"
#include "support/fresh_machine.h"

namespace {

struct PixelCase {
  int16_t x, y;
  uint8_t colour;
  const char* what;
};

void ExpectPixels(FreshMachine& m, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    EXPECT_EQ(m.Pixel(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
  }
}

TEST(ClearScreen, CoversTheScreenButTheTopRightPixel) {
  FreshMachine m;
  ClearScreen();
  ExpectPixels(m, {
      {639, 0, 0, "top-right pixel keeps the start-up black"},
      {0, 0, 15, "lit top-left corner"},
      {638, 0, 15, "top edge ends one short of the corner"},
      {639, 1, 8, "right edge is shadow"},
      {320, 479, 8, "bottom edge is shadow"},
      {3, 3, 8, "groove top-left 3 pixels in"},
      {636, 476, 15, "groove bottom-right is lit"},
      {320, 240, 7, "surface"},
  });
  EXPECT_EQ(GetColor(), 8);
}

TEST(DrawPanel, GrooveAndFillSettingsRestored) {
  FreshMachine m;
  SetFillStyle(kSolidFill, 4);
  DrawPanel(0, 0, 100, 50, 2, 2);
  ExpectPixels(m, {
      {3, 3, 8, "groove top starts"},
      {96, 3, 8, "groove top ends"},
      {97, 3, 15, "lit right groove line takes the corner"},
      {4, 47, 15, "groove bottom, lit"},
      {3, 47, 8, "the later shadow line takes the bottom-left corner"},
      {97, 47, 15, "groove bottom ends"},
      {3, 46, 8, "left groove line is shadow"},
      {100, 0, 0, "the pixel x2,y is never drawn"},
      {50, 25, 7, "surface"},
  });
  EXPECT_EQ(GetFillSettings().color, 4);
  EXPECT_EQ(GetFillSettings().pattern, kSolidFill);
}

TEST(DrawGroupBox, WidensOnlyWhenTheCaptionCrowdsIt) {
  struct Case {
    int16_t w;
    const char* caption;
    int16_t rightEdgeX;  // x + w after widening
  };
  const Case cases[] = {
      {86, "SAVE NAME", 186},  // 72 + 10 < 86: kept
      {80, "SAVE NAME", 192},  // 82 >= 80: w = 72 + 20
      {10, "", 120},           // empty caption, w <= 10: w = 20
  };
  for (const Case& c : cases) {
    FreshMachine m;
    DrawGroupBox(100, 100, c.w, 40, c.caption, 0);
    EXPECT_EQ(m.Pixel(c.rightEdgeX, 120), 15) << c.caption << " w " << c.w << ": lit right edge";
    EXPECT_EQ(m.Pixel(c.rightEdgeX - 1, 120), 0) << c.caption << " w " << c.w << ": etched right edge";
    EXPECT_EQ(m.Pixel(c.rightEdgeX + 1, 120), 0) << "nothing beyond the box";
  }
}

TEST(DrawGroupBox, CaptionSitsInTheOpenTopEdge) {
  FreshMachine m;
  FillGrey(90, 90, 200, 130);
  DrawGroupBox(100, 100, 86, 22, "SAVE NAME", 0);
  // m = 2: the top edge runs 100..102 and 184..186, open between.
  EXPECT_EQ(m.Pixel(102, 100), 0);
  EXPECT_EQ(m.Pixel(103, 100), 7) << "opening";
  EXPECT_EQ(m.Pixel(183, 100), 7) << "opening";
  EXPECT_EQ(m.Pixel(184, 100), 0);
  // The caption starts at x + m + 5 = 107, y - 3 = 97.
  bool ink = false;
  for (int16_t x = 107; x < 115; ++x)
    for (int16_t y = 97; y < 105; ++y) ink |= m.Pixel(x, y) == 0;
  EXPECT_TRUE(ink) << "the caption's first glyph";
  for (int16_t y = 97; y < 105; ++y) EXPECT_EQ(m.Pixel(106, y), 7) << "nothing left of the caption";
}

TEST(DrawGroupBox, EmptyCaptionClosesTheTopEdge) {
  FreshMachine m;
  DrawGroupBox(10, 10, 50, 20, "", 0);
  for (int16_t x = 10; x <= 60; ++x) EXPECT_EQ(m.Pixel(x, 10), 0) << x;
  for (int16_t x = 11; x <= 59; ++x) EXPECT_EQ(m.Pixel(x, 11), 15) << x;
}

TEST(DrawWindowFrame, PanelWithoutCaptionGroupBoxWithOne) {
  FreshMachine m;
  DrawWindowFrame(0, 0, 100, 50, "");
  EXPECT_EQ(m.Pixel(3, 3), 8) << "panel groove with inset 2";
  EXPECT_EQ(m.Pixel(50, 25), 7) << "panel fill";
  FreshMachine n;
  DrawWindowFrame(10, 10, 110, 60, "ERROR !!!");
  EXPECT_EQ(n.Pixel(10, 30), 0) << "etched left edge";
  EXPECT_EQ(n.Pixel(11, 30), 15);
  EXPECT_EQ(n.Pixel(50, 30), 0) << "a group box fills nothing";
}

TEST(DrawLabel, LeavesTheTailOfALongerEarlierLabel) {
  FreshMachine m;
  SetFillStyle(kSolidFill, 1);
  Bar(0, 0, 200, 20);
  DrawLabel(10, 5, "WWWWWW", 0);
  DrawLabel(10, 5, "II", 4);
  // The new box is 10..26 x 5..13; the earlier W's beyond it stay black.
  EXPECT_EQ(m.Pixel(26, 13), 7) << "box is one pixel wider and taller than the text";
  EXPECT_EQ(m.Pixel(27, 13), 7) << "earlier box";
  EXPECT_EQ(m.Pixel(58, 13), 7) << "earlier box ends at 10 + 48";
  EXPECT_EQ(m.Pixel(59, 13), 1) << "beyond both boxes";
  bool tail = false;
  for (int16_t x = 27; x < 58; ++x)
    for (int16_t y = 5; y < 13; ++y) tail |= m.Pixel(x, y) == 0;
  EXPECT_TRUE(tail) << "the earlier text's tail is still visible";
  EXPECT_EQ(GetColor(), 4);
  EXPECT_EQ(GetFillSettings().color, 7);
}

TEST(DrawSunkenFrameAndStrip, EdgesInTheirColours) {
  FreshMachine m;
  DrawSunkenFrame(10, 10, 20, 10);
  ExpectPixels(m, {{10, 10, 8, "shadow top-left"}, {30, 10, 15, "lit right edge takes the corner"},
                   {10, 20, 15, "lit bottom"}, {20, 15, 0, "not filled"}});
  DrawStrip(50, 50, 30, 2);
  ExpectPixels(m, {{50, 50, 15, "lit top"}, {80, 51, 7, "fill"}, {80, 52, 7, "fill"},
                   {65, 53, 8, "shadow h + 1 below"}, {65, 54, 0, "strip is h + 2 high"}});
}

}  // namespace
