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

// Video memory with the rows written since the last frame, and the picture
// a host keeps, made of the rows it is handed.
struct Frame {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenWidth * kScreenHeight, 12);
  platform::ChangedRows changed = platform::ChangedRows::All();
  std::vector<uint32_t> picture = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
  platform::FrameComposer composer{platform::kEgaArgb};
  int first = 0, last = 0;
  void Set(int x, int y, uint8_t colour) {
    pixels[static_cast<size_t>(y * kScreenWidth + x)] = colour;
    changed.Mark(y);
  }
  platform::FrameComposer::RowSink Put() {
    return [this](int y, const uint32_t* row) { std::copy_n(row, kScreenWidth, picture.begin() + y * kScreenWidth); };
  }
  uint32_t At(int x, int y) const { return picture[static_cast<size_t>(y * kScreenWidth + x)]; }
  bool Compose(const platform::PointerImage& pointer) {
    const bool shown = composer.Update(pixels.data(), changed, pointer, Put(), first, last);
    changed = platform::ChangedRows();
    return shown;
  }
};

TEST(FrameComposer, ShowsIndicesInEgaColours) {
  Frame f;
  f.Set(0, 0, 1);
  f.Set(1, 0, 0x11);  // above 15: the low four bits count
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

  f.Set(7, 300, 1);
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

// Video memory is looked at only in the rows marked; a row marked but
// drawn back to what it was is not handed on.
TEST(FrameComposer, LooksOnlyAtTheRowsMarked) {
  Frame f;
  ASSERT_TRUE(f.Compose({false, 0, 0}));
  f.pixels[200 * kScreenWidth + 3] = 1;  // not marked
  EXPECT_FALSE(f.Compose({false, 0, 0}));
  EXPECT_EQ(f.At(3, 200), kLightRed);

  f.Set(4, 250, 1);
  f.Set(4, 250, 12);
  EXPECT_FALSE(f.Compose({false, 0, 0})) << "drawn over and back";

  f.Set(5, 260, 1);
  f.Set(5, 270, 1);
  ASSERT_TRUE(f.Compose({false, 0, 0}));
  EXPECT_EQ(f.first, 260);
  EXPECT_EQ(f.last, 270);
  EXPECT_EQ(f.At(5, 270), kBlue);
  EXPECT_EQ(f.At(3, 200), kLightRed) << "a row between them, not marked";
}

// A host that lost its picture is handed the last one again, arrow and
// all, from what the composer keeps, not from video memory.
TEST(FrameComposer, RedrawsTheLastPictureForAHostThatLostIt) {
  Frame f;
  f.Set(5, 0, 1);
  ASSERT_TRUE(f.Compose({true, 100, 100}));
  const std::vector<uint32_t> shown = f.picture;
  f.Set(5, 0, 2);  // drawn since, not yet presented
  std::fill(f.picture.begin(), f.picture.end(), 0);
  f.composer.Redraw(f.Put());
  EXPECT_EQ(f.picture, shown);
}

}  // namespace
