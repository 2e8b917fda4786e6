/*
 * Tests a PNG reader and writer for pictures of 16 colours, with ReadPng filling an image and an
 * error text passed in by the caller. Pictures are written to temporary files, by WritePng, by a
 * helper for RGB data or byte by byte, and then read back. Refusals are checked by parts of their
 * message, and a failed read must leave the caller's image as it was.
 */
#include "platform/png_io.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/rgb_png.h"

namespace {

std::string TempPath(const std::string& name) { return testing::TempDir() + "kalder_png_" + name; }

TEST(PngIo, WrittenImageReadsBackIndexForIndex) {
  platform::IndexedImage image;
  image.width = 16;
  image.height = 3;
  // Since 5 and 16 share no factor, each row of 16 pixels holds every index once: 0, 5, 10, 15, 4
  // and so on.
  for (int i = 0; i < 48; ++i) image.pixels.push_back(static_cast<uint8_t>((i * 5) % 16));
  std::string path = TempPath("round_trip.png");
  ASSERT_TRUE(platform::WritePng(path, image));
  platform::IndexedImage back;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(path, back, error)) << error;
  EXPECT_EQ(back.width, 16);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PngIo, RgbPictureInEgaColoursReads) {
  std::string path = TempPath("ega_rgb.png");
  // The two pixels are #AA5500, EGA brown with index 6, and #FFFF55, yellow with index 14.
  WriteRgb(path, 2, 1, {0xAA, 0x55, 0x00, 0xFF, 0xFF, 0x55});
  platform::IndexedImage image;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(path, image, error)) << error;
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{6, 14}));
}

TEST(PngIo, ForeignColourIsNamedWithItsPosition) {
  std::string path = TempPath("foreign.png");
  // All other pixels stay black, a valid colour, so the one set below is the only reason to
  // refuse.
  std::vector<uint8_t> rgb(3 * 3 * 2, 0);
  rgb[3 * (1 * 3 + 2) + 0] = 0x12;  // pixel (2, 1)
  rgb[3 * (1 * 3 + 2) + 1] = 0x34;
  rgb[3 * (1 * 3 + 2) + 2] = 0x56;
  WriteRgb(path, 3, 2, rgb);
  platform::IndexedImage image;
  image.width = 7;
  std::string error;
  EXPECT_FALSE(platform::ReadPng(path, image, error));
  EXPECT_NE(error.find("(2, 1)"), std::string::npos) << error;
  EXPECT_NE(error.find("#123456"), std::string::npos) << error;
  EXPECT_EQ(image.width, 7);  // left as it was
}

// A PNG's header chunk claiming width x height, then the start of an image
// data chunk: enough for a reader to learn the size.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
  // This is the CRC-32 that PNG prescribes, worked out bit by bit. The term 0u - (c & 1) is all
  // ones when the low bit is set and zero otherwise, so the polynomial is applied without a
  // branch.
  auto crc = [](const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
      c ^= data[i];
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
  };
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The type is stored with the data because a chunk's CRC covers both, but not the length. That
  // length is 13: two sizes of 4 bytes and 5 single bytes.
  std::vector<uint8_t> ihdr = {'I', 'H', 'D', 'R'};
  put32(ihdr, width);
  put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  put32(bytes, 13);
  bytes.insert(bytes.end(), ihdr.begin(), ihdr.end());
  put32(bytes, crc(ihdr.data(), ihdr.size()));
  // The chunk promises 100 bytes, but none follow, so a reader that went on to the pixels would
  // fail for another reason than the size.
  put32(bytes, 100);
  bytes.insert(bytes.end(), {'I', 'D', 'A', 'T'});
  return bytes;
}

TEST(PngIo, HugePictureIsRefusedUnread) {
  std::string path = TempPath("huge.png");
  std::vector<uint8_t> bytes = PngHeaderOnly(8193, 4096);  // just over 32 Mi pixels
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  platform::IndexedImage image;
  std::string error;
  EXPECT_FALSE(platform::ReadPng(path, image, error));
  EXPECT_NE(error.find("8193 x 4096 pixels, too large"), std::string::npos) << error;
}

TEST(PngIo, BadInputIsRefusedWithReason) {
  platform::IndexedImage image;
  std::string error;
  EXPECT_FALSE(platform::ReadPng(TempPath("missing.png"), image, error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

  platform::IndexedImage bad;
  bad.width = 2;
  bad.height = 1;
  // Indices end at 15, so 16 has no colour to be written as.
  bad.pixels = {1, 16};
  EXPECT_FALSE(platform::WritePng(TempPath("bad.png"), bad));
  // One pixel is too few for a picture of 2 x 1.
  bad.pixels = {1};
  EXPECT_FALSE(platform::WritePng(TempPath("bad.png"), bad));
}

}  // namespace
