#include "machine/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "machine/font8x8.h"
#include "machine/program_end.h"
#include "support/fresh_machine.h"

namespace {

using platform::Graphics;

int CountColour(const Graphics& g, uint8_t colour) {
  const uint8_t* pixels = g.Pixels();
  return static_cast<int>(std::count(pixels, pixels + platform::kScreenWidth * platform::kScreenHeight, colour));
}

std::vector<uint8_t> Snapshot(const Graphics& g) {
  return std::vector<uint8_t>(g.Pixels(), g.Pixels() + platform::kScreenWidth * platform::kScreenHeight);
}

// A busy background, so XOR and clipping faults show.
void Pattern(Graphics& g) {
  for (int16_t y = 0; y < platform::kScreenHeight; ++y) {
    for (int16_t x = 0; x < platform::kScreenWidth; ++x) g.SetPixel(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
  }
}

TEST(Graphics, InitGraphClearsScreenAndSetsDefaults) {
  FreshMachine m(false);
  m.graphics.SetPixel(5, 5, 3);
  m.graphics.SetColor(2);
  m.graphics.SetFillStyle(platform::kSolidFill, 4);
  m.graphics.SetWriteMode(platform::kXorPut);
  m.graphics.InitGraph(platform::kDetect, "C:\\BP\\BGI");

  EXPECT_TRUE(m.graphics.Initialised());
  EXPECT_TRUE(m.host.ScreenOpen());
  EXPECT_EQ(m.graphics.GraphResult(), platform::kGrOk);
  EXPECT_EQ(CountColour(m.graphics, 0), platform::kScreenWidth * platform::kScreenHeight);
  EXPECT_EQ(m.graphics.GetColor(), 15);
  EXPECT_EQ(m.graphics.GetFillSettings().pattern, platform::kSolidFill);
  EXPECT_EQ(m.graphics.GetFillSettings().color, 15);
  m.graphics.Line(0, 0, 0, 0);  // copy mode again: white over black stays white
  m.graphics.Line(0, 0, 0, 0);
  EXPECT_EQ(m.graphics.Pixel(0, 0), 15);
  EXPECT_EQ(m.graphics.GetMaxX(), 639);
  EXPECT_EQ(m.graphics.GetMaxY(), 479);
}

TEST(Graphics, InitGraphWithoutScreenReportsNotDetectedOnce) {
  platform::ScriptedHost host(false);
  platform::Machine machine(host);
  machine.graphics().InitGraph(platform::kDetect, "C:\\BP\\BGI");
  EXPECT_FALSE(machine.graphics().Initialised());
  EXPECT_EQ(machine.graphics().GraphResult(), platform::kGrNotDetected);
  EXPECT_EQ(machine.graphics().GraphResult(), platform::kGrOk);  // reading resets it
}

TEST(Graphics, DrawingWithoutGraphicsEndsProgramWithBgiError) {
  uint8_t record[64] = {};
  const std::vector<std::function<void(Graphics&)>> operations = {
      [](Graphics& g) { g.Bar(0, 0, 1, 1); },
      [](Graphics& g) { g.Line(0, 0, 1, 1); },
      [](Graphics& g) { g.Rectangle(0, 0, 1, 1); },
      [](Graphics& g) { g.PutPixel(0, 0, 1); },
      [](Graphics& g) { g.GetPixel(0, 0); },
      [&](Graphics& g) { g.GetImage(0, 0, 1, 1, record); },
      [&](Graphics& g) { g.PutImage(0, 0, record, platform::kNormalPut); },
      [](Graphics& g) { g.OutTextXY(0, 0, "A"); },
  };
  for (size_t i = 0; i < operations.size(); ++i) {
    SCOPED_TRACE(i);
    FreshMachine m(false);
    testing::internal::CaptureStderr();
    int code = -1;
    try {
      operations[i](m.graphics);
    } catch (const platform::ProgramEnd& end) {
      code = end.code;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "BGI Error: Graphics not initialized (use InitGraph)\n");
    EXPECT_EQ(code, 1);
  }
}

TEST(Graphics, CloseGraphClosesScreenAndEndsDrawing) {
  FreshMachine m;
  m.graphics.CloseGraph();
  EXPECT_FALSE(m.host.ScreenOpen());
  testing::internal::CaptureStderr();
  EXPECT_THROW(m.graphics.Bar(0, 0, 1, 1), platform::ProgramEnd);
  testing::internal::GetCapturedStderr();
}

TEST(Graphics, BarFillsBothCornersInEitherOrder) {
  FreshMachine m;
  m.graphics.SetFillStyle(platform::kSolidFill, 4);
  m.graphics.Bar(12, 22, 10, 20);
  EXPECT_EQ(CountColour(m.graphics, 4), 9);
  EXPECT_EQ(m.graphics.Pixel(10, 20), 4);
  EXPECT_EQ(m.graphics.Pixel(12, 22), 4);
  EXPECT_EQ(m.graphics.Pixel(13, 22), 0);
  EXPECT_EQ(m.graphics.Pixel(12, 23), 0);
}

TEST(Graphics, EveryOperationClipsToTheScreen) {
  struct Case {
    const char* what;
    std::function<void(Graphics&)> draw;
    int lit;
  };
  int glyphLeftHalf = 0;  // the pixels of "A" in its four leftmost columns
  for (int row = 0; row < 8; ++row) glyphLeftHalf += __builtin_popcount(platform::Glyph('A')[row] & 0xF0);
  const std::vector<Case> cases = {
      {"bar over the top-left corner", [](Graphics& g) { g.Bar(-5, -5, 2, 2); }, 9},
      {"bar over the bottom-right corner", [](Graphics& g) { g.Bar(635, 475, 700, 600); }, 25},
      {"bar far outside", [](Graphics& g) { g.Bar(-300, -300, -1, 479); }, 0},
      {"line entering from the left", [](Graphics& g) { g.Line(-10, 5, 10, 5); }, 11},
      {"line from above", [](Graphics& g) { g.Line(5, -100, 5, 3); }, 4},
      {"line across the whole range", [](Graphics& g) { g.Line(-32768, -32768, 32767, 32767); }, 480},
      {"rectangle just outside the edges", [](Graphics& g) { g.Rectangle(-1, -1, 640, 480); }, 0},
      {"rectangle over the corner", [](Graphics& g) { g.Rectangle(-2, -2, 3, 3); }, 7},
      {"pixel off the right", [](Graphics& g) { g.PutPixel(640, 0, 15); }, 0},
      {"pixel off the top", [](Graphics& g) { g.PutPixel(0, -1, 15); }, 0},
      {"text over the right edge", [](Graphics& g) { g.OutTextXY(636, 0, "AB"); }, glyphLeftHalf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine m;
    m.graphics.SetFillStyle(platform::kSolidFill, 15);
    c.draw(m.graphics);
    EXPECT_EQ(CountColour(m.graphics, 15), c.lit);
  }
}

TEST(Graphics, OffScreenPixelsReadAsBlack) {
  FreshMachine m;
  m.graphics.SetFillStyle(platform::kSolidFill, 9);
  m.graphics.Bar(0, 0, 639, 479);
  EXPECT_EQ(m.graphics.GetPixel(-1, 0), 0);
  EXPECT_EQ(m.graphics.GetPixel(640, 10), 0);
  EXPECT_EQ(m.graphics.GetPixel(10, 480), 0);
  EXPECT_EQ(m.graphics.GetPixel(639, 479), 9);
}

TEST(Graphics, LineIsOnePixelWideWithBothEnds) {
  struct Case {
    int16_t x1, y1, x2, y2;
  };
  const Case cases[] = {
      {10, 10, 20, 10}, {5, 30, 5, 20}, {0, 0, 7, 7}, {3, 3, 3, 3}, {0, 0, 10, 3}, {40, 2, 37, 30}, {100, 50, 60, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    FreshMachine m;
    m.graphics.SetColor(14);
    m.graphics.Line(c.x1, c.y1, c.x2, c.y2);
    int dx = std::abs(c.x2 - c.x1);
    int dy = std::abs(c.y2 - c.y1);
    EXPECT_EQ(CountColour(m.graphics, 14), std::max(dx, dy) + 1);
    EXPECT_EQ(m.graphics.Pixel(c.x1, c.y1), 14);
    EXPECT_EQ(m.graphics.Pixel(c.x2, c.y2), 14);
    // One pixel on every step along the longer axis.
    bool alongX = dx >= dy;
    int from = alongX ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
    int to = alongX ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
    for (int major = from; major <= to; ++major) {
      int onStep = 0;
      for (int minor = 0; minor < 200; ++minor) {
        int16_t x = static_cast<int16_t>(alongX ? major : minor);
        int16_t y = static_cast<int16_t>(alongX ? minor : major);
        onStep += m.graphics.Pixel(x, y) == 14;
      }
      EXPECT_EQ(onStep, 1) << "at " << major;
    }
  }
}

TEST(Graphics, RectangleOutlinesThroughBothCorners) {
  FreshMachine m;
  m.graphics.SetColor(2);
  m.graphics.Rectangle(14, 13, 10, 10);
  EXPECT_EQ(CountColour(m.graphics, 2), 2 * 5 + 2 * 2);
  for (auto [x, y] :
       {std::pair<int16_t, int16_t>{10, 10}, {14, 10}, {10, 13}, {14, 13}, {12, 10}, {10, 12}, {14, 11}, {12, 13}}) {
    EXPECT_EQ(m.graphics.Pixel(x, y), 2) << x << "," << y;
  }
  EXPECT_EQ(m.graphics.Pixel(12, 11), 0);  // no fill
}

TEST(Graphics, XorDrawnTwiceLeavesScreenAsItWas) {
  const std::vector<std::function<void(Graphics&)>> shapes = {
      [](Graphics& g) { g.Line(3, 3, 40, 17); },
      [](Graphics& g) { g.Line(50, 9, 50, 1); },
      [](Graphics& g) { g.Rectangle(10, 10, 30, 20); },
      [](Graphics& g) { g.Rectangle(50, 50, 50, 60); },
      [](Graphics& g) { g.Rectangle(70, 70, 80, 70); },
      [](Graphics& g) { g.Rectangle(60, 60, 60, 60); },
      [](Graphics& g) { g.Rectangle(-5, -5, 5, 5); },
  };
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    FreshMachine m;
    Pattern(m.graphics);
    const std::vector<uint8_t> before = Snapshot(m.graphics);
    m.graphics.SetWriteMode(platform::kXorPut);
    m.graphics.SetColor(9);
    shapes[i](m.graphics);
    EXPECT_NE(Snapshot(m.graphics), before);
    shapes[i](m.graphics);
    EXPECT_EQ(Snapshot(m.graphics), before);
  }
}

TEST(Graphics, XorModeCombinesLineButNotBar) {
  FreshMachine m;
  m.graphics.SetFillStyle(platform::kSolidFill, 6);
  m.graphics.Bar(0, 0, 9, 9);
  m.graphics.SetWriteMode(platform::kXorPut);
  m.graphics.SetColor(3);
  m.graphics.Rectangle(0, 0, 4, 4);
  EXPECT_EQ(m.graphics.Pixel(0, 0), 6 ^ 3);  // a corner is combined once
  EXPECT_EQ(m.graphics.Pixel(4, 4), 6 ^ 3);
  m.graphics.Bar(0, 0, 1, 1);
  m.graphics.PutPixel(9, 9, 1);
  EXPECT_EQ(m.graphics.Pixel(0, 0), 6);  // Bar and PutPixel copy
  EXPECT_EQ(m.graphics.Pixel(9, 9), 1);
}

TEST(Graphics, ColourKeepsItsLowFourBits) {
  FreshMachine m;
  m.graphics.SetColor(31);
  EXPECT_EQ(m.graphics.GetColor(), 31);
  m.graphics.Line(0, 0, 0, 0);
  m.graphics.PutPixel(1, 0, 0x1A);
  m.graphics.SetFillStyle(platform::kSolidFill, 0x23);
  m.graphics.Bar(2, 0, 2, 0);
  EXPECT_EQ(m.graphics.Pixel(0, 0), 15);
  EXPECT_EQ(m.graphics.Pixel(1, 0), 10);
  EXPECT_EQ(m.graphics.Pixel(2, 0), 3);
}

TEST(Graphics, ImageSizeCountsPlaneBytesAndOverflowsToZero) {
  struct Case {
    int16_t x1, y1, x2, y2;
    uint16_t size;
  };
  const Case cases[] = {
      {0, 0, 19, 19, 246},       {19, 19, 0, 0, 246},       {0, 0, 0, 0, 10},   {0, 0, 7, 0, 10},
      {0, 0, 8, 0, 14},          {0, 0, 7, 16381, 65534},   {0, 0, 7, 16382, 0}, {0, 0, 639, 479, 0},
  };
  FreshMachine m;
  for (const Case& c : cases) {
    EXPECT_EQ(m.graphics.ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x2 << "," << c.y2;
  }
}

TEST(Graphics, GetImageWritesPlanesRowByRow) {
  FreshMachine m;
  // A 10 x 2 area at 100, 50: two bytes per plane row.
  m.graphics.PutPixel(100, 50, 1);
  m.graphics.PutPixel(101, 50, 2);
  m.graphics.PutPixel(109, 50, 15);
  m.graphics.PutPixel(100, 51, 8);
  m.graphics.PutPixel(108, 51, 5);
  m.graphics.PutPixel(110, 50, 15);  // outside the area
  const std::vector<uint8_t> expected = {
      0x09, 0x00, 0x01, 0x00,                                  // width - 1, height - 1
      0x80, 0x40, 0x40, 0x40, 0x00, 0x40, 0x00, 0x40,          // row 0, planes 0..3
      0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00,          // row 1
      0x00, 0x00,                                              // trailer
  };
  ASSERT_EQ(m.graphics.ImageSize(100, 50, 109, 51), expected.size());
  std::vector<uint8_t> record(expected.size() + 4, 0xAA);
  m.graphics.GetImage(100, 50, 109, 51, record.data());
  const auto end = record.begin() + static_cast<std::ptrdiff_t>(expected.size());
  EXPECT_EQ(std::vector<uint8_t>(record.begin(), end), expected);
  EXPECT_EQ(std::vector<uint8_t>(end, record.end()), std::vector<uint8_t>(4, 0xAA));
}

TEST(Graphics, PutImageGivesBackWhatGetImageTook) {
  FreshMachine m;
  Pattern(m.graphics);
  std::vector<uint8_t> record(m.graphics.ImageSize(30, 40, 49, 59));
  m.graphics.GetImage(30, 40, 49, 59, record.data());
  m.graphics.SetFillStyle(platform::kSolidFill, 0);
  m.graphics.Bar(300, 200, 330, 230);
  m.graphics.PutImage(300, 200, record.data(), platform::kNormalPut);
  for (int16_t y = 0; y < 20; ++y) {
    for (int16_t x = 0; x < 20; ++x) {
      ASSERT_EQ(m.graphics.Pixel(300 + x, 200 + y), m.graphics.Pixel(30 + x, 40 + y)) << x << "," << y;
    }
  }
  EXPECT_EQ(m.graphics.Pixel(320, 200), 0);  // nothing beyond the image
  EXPECT_EQ(m.graphics.Pixel(300, 220), 0);
}

TEST(Graphics, PutImageClipsAndGetImageReadsOffScreenAsBlack) {
  FreshMachine m;
  Pattern(m.graphics);
  const std::vector<uint8_t> pattern = Snapshot(m.graphics);
  std::vector<uint8_t> record(m.graphics.ImageSize(-5, -5, 4, 4));
  m.graphics.GetImage(-5, -5, 4, 4, record.data());
  m.graphics.PutImage(635, 475, record.data(), platform::kNormalPut);
  // Only the top-left 5 x 5 of the image lands, and that part was off-screen.
  for (int16_t y = 470; y < 480; ++y) {
    for (int16_t x = 630; x < 640; ++x) {
      uint8_t expected = x >= 635 && y >= 475 ? 0 : pattern[static_cast<size_t>(y * 640 + x)];
      ASSERT_EQ(m.graphics.Pixel(x, y), expected) << x << "," << y;
    }
  }
  m.graphics.PutImage(100, 100, record.data(), platform::kNormalPut);
  EXPECT_EQ(m.graphics.Pixel(104, 104), 0);
  EXPECT_EQ(m.graphics.Pixel(106, 105), pattern[1]);
  EXPECT_EQ(m.graphics.Pixel(109, 109), pattern[4 * 640 + 4]);
}

TEST(Graphics, OutTextXYDrawsOnlyGlyphPixelsInCurrentColour) {
  FreshMachine m;
  m.graphics.SetFillStyle(platform::kSolidFill, 7);
  m.graphics.Bar(90, 40, 130, 70);
  m.graphics.SetColor(4);
  m.graphics.OutTextXY(100, 50, "AB");
  int lit = 0;
  for (int c = 0; c < 2; ++c) {
    const uint8_t* glyph = platform::Glyph(c == 0 ? 'A' : 'B');
    for (int16_t row = 0; row < 8; ++row) {
      for (int16_t column = 0; column < 8; ++column) {
        bool on = glyph[row] & (0x80 >> column);
        lit += on;
        ASSERT_EQ(m.graphics.Pixel(static_cast<int16_t>(100 + 8 * c + column), 50 + row), on ? 4 : 7)
            << c << ":" << column << "," << row;
      }
    }
  }
  EXPECT_EQ(CountColour(m.graphics, 4), lit);
  EXPECT_EQ(m.graphics.TextWidth("abc"), 24);
  EXPECT_EQ(m.graphics.TextWidth(""), 0);
  EXPECT_EQ(m.graphics.TextHeight("abc"), 8);
}

TEST(Graphics, GenerationMovesOnlyWhenVideoMemoryChanges) {
  FreshMachine m;
  uint64_t start = m.graphics.Generation();
  m.graphics.GetPixel(0, 0);
  std::vector<uint8_t> record(m.graphics.ImageSize(0, 0, 9, 9));
  m.graphics.GetImage(0, 0, 9, 9, record.data());
  m.graphics.SetFillStyle(platform::kSolidFill, 0);
  m.graphics.Bar(0, 0, 9, 9);  // black over black
  EXPECT_EQ(m.graphics.Generation(), start);
  m.graphics.PutPixel(3, 3, 1);
  EXPECT_GT(m.graphics.Generation(), start);
}

// Every way of drawing marks the rows it changed, and those alone: a row
// changed and not marked would keep its old look on every screen.
TEST(Graphics, EveryDrawingMarksTheRowsItChanged) {
  struct Case {
    const char* name;
    bool draws;  // changes a pixel
    std::function<void(Graphics&)> draw;
  };
  const Case cases[] = {
      {"Bar", true, [](Graphics& g) { g.Bar(10, 30, 50, 40); }},
      {"Bar clipped", true, [](Graphics& g) { g.Bar(-5, 470, 3, 500); }},
      {"Bar off the screen", false, [](Graphics& g) { g.Bar(-20, -20, -1, -1); }},
      {"Bar as it is", false, [](Graphics& g) {
         g.SetFillStyle(platform::kSolidFill, 0);
         g.Bar(0, 0, 0, 0);  // the pattern's colour there
       }},
      {"Line", true, [](Graphics& g) { g.Line(0, 100, 50, 163); }},
      {"Line in XOR", true, [](Graphics& g) {
         g.SetWriteMode(platform::kXorPut);
         g.Line(600, 5, 600, 9);
       }},
      {"Rectangle", true, [](Graphics& g) { g.Rectangle(200, 300, 260, 330); }},
      {"PutPixel", true, [](Graphics& g) { g.PutPixel(639, 479, 1); }},
      {"PutPixel off the screen", false, [](Graphics& g) { g.PutPixel(640, 5, 1); }},
      {"PutImage", true, [](Graphics& g) {
         std::vector<uint8_t> record(g.ImageSize(0, 0, 19, 19));
         g.GetImage(0, 0, 19, 19, record.data());
         g.PutImage(301, 201, record.data(), platform::kCopyPut);
       }},
      {"PutImage clipped", true, [](Graphics& g) {
         std::vector<uint8_t> record(g.ImageSize(0, 0, 19, 19));
         g.GetImage(0, 0, 19, 19, record.data());
         g.PutImage(630, -7, record.data(), platform::kCopyPut);
       }},
      {"OutTextXY", true, [](Graphics& g) { g.OutTextXY(40, 250, "Kalder"); }},
      {"SetPixel", true, [](Graphics& g) { g.SetPixel(7, 77, 9); }},
      {"InitGraph", true, [](Graphics& g) { g.InitGraph(platform::kDetect, ""); }},
  };
  for (const Case& c : cases) {
    FreshMachine m;
    Pattern(m.graphics);
    m.graphics.SetColor(14);
    m.graphics.SetFillStyle(platform::kSolidFill, 5);
    static_cast<void>(m.graphics.TakeChangedRows());
    const std::vector<uint8_t> before = Snapshot(m.graphics);
    c.draw(m.graphics);
    const std::vector<uint8_t> after = Snapshot(m.graphics);
    const platform::ChangedRows marked = m.graphics.TakeChangedRows();
    int changedRows = 0;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      const auto row = static_cast<std::ptrdiff_t>(y * platform::kScreenWidth);
      const bool changed = !std::equal(before.begin() + row, before.begin() + row + platform::kScreenWidth,
                                       after.begin() + row);
      changedRows += changed;
      EXPECT_EQ(marked.Marked(y), changed) << c.name << ", row " << y;
    }
    EXPECT_FALSE(m.graphics.TakeChangedRows().Any()) << c.name << ": taken, the count starts again";
    EXPECT_EQ(changedRows > 0, c.draws) << c.name << " drew " << changedRows << " rows";
  }
}

}  // namespace
