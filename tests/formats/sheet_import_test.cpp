#include "formats/sheet_import.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/ega_palette.h"
#include "support/sample_tiles.h"

namespace {

// The sample set's sheet in the strip layout, as 8-bit RGBA.
std::vector<uint8_t> StripRgba() {
  const platform::IndexedImage sheet = MakeSheet(UnpackTiles(SampleTiles()), SheetLayout::kStrip, 1);
  std::vector<uint8_t> rgba;
  for (uint8_t colour : sheet.pixels) {
    const platform::Rgb& c = platform::kEgaPalette[colour];
    rgba.insert(rgba.end(), {c.r, c.g, c.b, 0xFF});
  }
  return rgba;
}

constexpr int kWidth = 240, kHeight = 20;

void SetPixel(std::vector<uint8_t>& rgba, int x, int y, std::vector<uint8_t> value) {
  std::copy(value.begin(), value.end(), rgba.begin() + 4 * (y * kWidth + x));
}

TEST(SheetImport, RgbaPicturesFollowTheRulesOfImport) {
  struct Case {
    const char* what;
    int x, y;
    std::vector<uint8_t> pixel;
    int width;  // of the picture
    bool nearest;
    std::string error;  // empty for an import that succeeds
  };
  const std::vector<Case> cases = {
      {"transparent, as white", 30, 0, {0x12, 0x34, 0x56, 0}, kWidth, false, ""},
      {"foreign colour", 7, 3, {0x12, 0x34, 0x56, 0xFF}, kWidth, false,
       "pixel (7, 3) has colour #123456, which is not one of the 16 EGA colours"},
      {"partly transparent", 9, 1, {0xFF, 0xFF, 0xFF, 0x80}, kWidth, false,
       "pixel (9, 1) is partly transparent (#FFFFFF80): a pixel must be fully opaque or fully transparent"},
      {"the size named before a colour", 0, 0, {1, 2, 3, 0xFF}, 239, false,
       "the picture is 239 x 20 pixels, which is no layout at a whole scale; the nearest sizes that would work: "
       "240 x 720 (slots), 240 x 20 (strip), 240 x 180 (grid)"},
      {"near a colour, taken as it", 7, 3, {0x04, 0x02, 0xA0, 0xFF}, kWidth, true, ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> rgba = StripRgba();
    SetPixel(rgba, c.x, c.y, c.pixel);
    SheetImport import;
    import.nearest = c.nearest;
    const platform::ErrorOr<ImportedSheet> sheet = ImportRgbaSheet(rgba.data(), c.width, kHeight, import);
    if (!c.error.empty()) {
      ASSERT_FALSE(sheet.Ok()) << c.what;
      EXPECT_EQ(sheet.Failure().Why(), c.error) << c.what;
      continue;
    }
    ASSERT_TRUE(sheet.Ok()) << c.what << ": " << sheet.Failure().Why();
    const TilePictures& tiles = sheet.Value().tiles;
    const std::string& note = sheet.Value().note;
    TilePictures pictures = UnpackTiles(SampleTiles());
    if (c.pixel[3] == 0) {
      pictures[static_cast<size_t>(c.x / 20)].pixels[static_cast<size_t>(c.y * 20 + c.x % 20)] = 15;
    }
    EXPECT_TRUE(PackTiles(tiles) == PackTiles(pictures)) << c.what;
    if (c.nearest) {
      EXPECT_EQ(note,
                "1 pixels changed to the nearest of the 16 colours, the largest distance 11.0; "
                "0 blocks decided by a weak majority")
          << c.what;
    } else {
      EXPECT_EQ(note, "") << c.what;
    }
  }
}

// A picture too large to hold is told so, not offered sizes no sheet has.
TEST(SheetImport, APictureTooLargeToReadIsNamedSoBeforeItsLayout) {
  const platform::ErrorOr<SheetLayout> placed = PlaceSheet(30000, 30000, SheetImport{});
  ASSERT_FALSE(placed.Ok());
  EXPECT_EQ(placed.Failure().Why(), "the picture is 30000 x 30000 pixels, too large to read");
}

}  // namespace
