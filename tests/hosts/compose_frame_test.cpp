#include "hosts/compose_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/ega_palette.h"
#include "machine/graphics.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kLightRed = 0xFFFF5555u;
constexpr uint32_t kBlue = 0xFF0000AAu;

// Video memory, and the picture a host keeps, made of the rows it is handed.
struct Frame {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenWidth * kScreenHeight, 12);
  std::vector<uint32_t> picture = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
  platform::FrameComposer composer{platform::kEgaArgb};
  int first = 0, last = 0;
  platform::FrameComposer::RowSink Put() {
    return [this](int y, const uint32_t* row) { std::copy_n(row, kScreenWidth, picture.begin() + y * kScreenWidth); };
  }
  uint32_t At(int x, int y) const { return picture[static_cast<size_t>(y * kScreenWidth + x)]; }
  bool Compose(const platform::PointerImage& pointer) {
    return composer.Update(pixels.data(), pointer, Put(), first, last);
  }
};

TEST(FrameComposer, ShowsIndicesInEgaColours) {
  Frame f;
  f.pixels[0] = 1;
  f.pixels[1] = 0x11;  // above 15: the low four bits count
  f.Compose({});
  EXPECT_EQ(f.At(0, 0), kBlue);
  EXPECT_EQ(f.At(1, 0), kBlue);
  EXPECT_EQ(f.At(639, 479), kLightRed);
}

TEST(FrameComposer, DrawsTheArrowOnlyWhileVisible) {
  Frame f;
  f.Compose({false, 100, 100});
  EXPECT_EQ(f.At(100, 100), kLightRed);

  f.Compose({true, 100, 100});
  EXPECT_EQ(f.At(100, 100), kBlack);      // the tip is outline
  EXPECT_EQ(f.At(101, 103), kWhite);      // inside the arrow
  EXPECT_EQ(f.At(110, 100), kLightRed);   // right of the tip: the picture
  EXPECT_EQ(f.At(99, 105), kLightRed);    // left of the arrow
  EXPECT_EQ(f.pixels[100 * kScreenWidth + 100], 12);  // video memory untouched
}

TEST(FrameComposer, ClipsTheArrowAtTheScreenEdges) {
  Frame f;
  // The buffers are exactly one screen, so a stray write past the end would
  // show up under a sanitiser or corrupt the heap.
  f.Compose({true, 639, 479});
  EXPECT_EQ(f.At(639, 479), kBlack);
  EXPECT_EQ(f.At(638, 479), kLightRed);

  f.Compose({true, -5, -10});
  EXPECT_EQ(f.At(0, 0), kWhite);  // row 10, column 5 of the arrow: inside
}

TEST(FrameComposer, RedoesOnlyTheRowsThatChanged) {
  Frame f;
  ASSERT_TRUE(f.Compose({true, 100, 100}));
  EXPECT_EQ(f.first, 0) << "the first picture is whole";
  EXPECT_EQ(f.last, 479);
  EXPECT_FALSE(f.Compose({true, 100, 100})) << "nothing changed";

  f.pixels[300 * kScreenWidth + 7] = 1;
  ASSERT_TRUE(f.Compose({true, 100, 100}));
  EXPECT_EQ(f.first, 300);
  EXPECT_EQ(f.last, 300);
  EXPECT_EQ(f.At(7, 300), kBlue);
  EXPECT_EQ(f.At(100, 100), kBlack) << "the arrow still stands";

  ASSERT_TRUE(f.Compose({true, 100, 110}));
  EXPECT_EQ(f.first, 100) << "the rows the arrow left";
  EXPECT_EQ(f.last, 126) << "to the rows it entered";
  EXPECT_EQ(f.At(100, 100), kLightRed) << "its old place shows the picture again";
  EXPECT_EQ(f.At(100, 110), kBlack);

  ASSERT_TRUE(f.Compose({false, 100, 110}));
  EXPECT_EQ(f.At(100, 110), kLightRed) << "hidden";

  f.composer.Invalidate();
  ASSERT_TRUE(f.Compose({false, 100, 110}));
  EXPECT_EQ(f.first, 0);
  EXPECT_EQ(f.last, 479);
}

// A host that lost its picture is handed the last one again, arrow and
// all, from what the composer keeps, not from video memory.
TEST(FrameComposer, RedrawsTheLastPictureForAHostThatLostIt) {
  Frame f;
  f.pixels[5] = 1;
  ASSERT_TRUE(f.Compose({true, 100, 100}));
  const std::vector<uint32_t> shown = f.picture;
  f.pixels[5] = 2;  // drawn since, not yet presented
  std::fill(f.picture.begin(), f.picture.end(), 0);
  f.composer.Redraw(f.Put());
  EXPECT_EQ(f.picture, shown);
}

}  // namespace
