#include "hosts/viewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FitViewport;
using platform::Viewport;
using platform::WindowToScreen;

TEST(Viewport, FitsTheLargestWholeScaleCentred) {
  struct Case {
    int width, height;
    int scale, offsetX, offsetY;
  };
  for (const Case& c : std::vector<Case>{
           {640, 480, 1, 0, 0},
           {1024, 768, 1, 192, 144},   // the usual small display: no magnification
           {1280, 960, 2, 0, 0},
           {1920, 1050, 2, 320, 45},   // a full HD display less its panel
           {1279, 2000, 1, 319, 760},  // the narrower side decides
           {3840, 2160, 4, 640, 120},
           {600, 400, 1, -20, -40},    // smaller than the screen: never below 1
       }) {
    const Viewport v = FitViewport(c.width, c.height);
    EXPECT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(v.offsetX, c.offsetX) << c.width << "x" << c.height;
    EXPECT_EQ(v.offsetY, c.offsetY) << c.width << "x" << c.height;
  }
}

TEST(Viewport, WindowPositionsMapBackThroughScaleAndBars) {
  const Viewport v{3, 100, 20};
  struct Case {
    int wx, wy;
    int16_t x, y;
  };
  for (const Case& c : std::vector<Case>{
           {100, 20, 0, 0},            // top-left pixel of the picture
           {102, 22, 0, 0},            // still inside the first magnified pixel
           {103, 23, 1, 1},
           {100 + 3 * 639 + 2, 20 + 3 * 479 + 2, 639, 479},  // last magnified pixel
           {99, 19, 0, 0},             // bars left and above clamp to the edge
           {-5, -5, 0, 0},             // outside the window while dragging
           {100 + 3 * 640, 20 + 3 * 480, 639, 479},  // bars right and below
           {5000, 300, 639, 93},
       }) {
    const platform::ScreenPoint p = WindowToScreen(v, c.wx, c.wy);
    EXPECT_EQ(p.x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(p.y, c.y) << c.wx << "," << c.wy;
  }
}

}  // namespace
