#include "machine/image_record.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using platform::IndexedImage;

IndexedImage Image(int width, int height, std::vector<uint8_t> pixels) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  return image;
}

TEST(ImageRecord, UnpacksPlanesRowByRow) {
  // 10 x 2: two bytes per plane row, leftmost pixel in the top bit.
  const std::vector<uint8_t> record = {
      0x09, 0x00, 0x01, 0x00,                          // width - 1, height - 1
      0x80, 0x40, 0x40, 0x40, 0x00, 0x40, 0x00, 0x40,  // row 0, planes 0..3
      0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00,  // row 1
      0x00, 0x00,                                      // trailer
  };
  IndexedImage image = platform::UnpackImageRecord(record.data());
  EXPECT_EQ(image.width, 10);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 2, 0, 0, 0, 0, 0, 0, 0, 15,  //
                                                8, 0, 0, 0, 0, 0, 0, 0, 5, 0}));
  std::vector<uint8_t> packed(platform::ImageRecordSize(10, 2), 0xAA);
  platform::PackImageRecord(image, packed.data());
  EXPECT_EQ(packed, record);
}

TEST(ImageRecord, RoundTripKeepsEveryPixel) {
  for (auto [width, height] : {std::pair{20, 20}, std::pair{1, 1}, std::pair{9, 3}, std::pair{17, 2}}) {
    IndexedImage image = Image(width, height, {});
    for (int i = 0; i < width * height; ++i) image.pixels.push_back(static_cast<uint8_t>((i * 7 + i / width) % 16));
    std::vector<uint8_t> record(platform::ImageRecordSize(width, height));
    platform::PackImageRecord(image, record.data());
    EXPECT_EQ(platform::ImageRecordWidth(record.data()), width);
    EXPECT_EQ(platform::ImageRecordHeight(record.data()), height);
    IndexedImage back = platform::UnpackImageRecord(record.data());
    EXPECT_EQ(back.pixels, image.pixels) << width << " x " << height;
  }
}

TEST(ImageRecord, SizeOfTileAndOfAreasBeyondSixteenBits) {
  EXPECT_EQ(platform::ImageRecordSize(20, 20), 246);
  EXPECT_EQ(platform::ImageRecordSize(8, 16382), 65534);
  EXPECT_EQ(platform::ImageRecordSize(8, 16383), 0);
  EXPECT_EQ(platform::ImageRecordSize(65536, 65536), 0);  // the largest area coordinates can span
}

}  // namespace
