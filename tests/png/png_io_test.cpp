/*
 * Tests the PNG reader and writer whose results come as ErrorOr, holding either a value or a
 * reason. Some tests go through files with WritePng and ReadPng; others build a PNG in memory from
 * PngChunks and hand its bytes to DecodePng, which also takes the colour to use for transparent
 * pixels. The two tables cover the sample formats that must be read and the inputs that must be
 * refused. Pixels are matched by their stored values, so gamma or bit depth must not shift a
 * colour.
 */
#include "png/png_io.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/png_chunks.h"
#include "support/rgb_png.h"

namespace {

std::string TempPath(const std::string& name) { return testing::TempDir() + "kalder_png_" + name; }

TEST(PngIo, WrittenImageReadsBackIndexForIndex) {
  platform::IndexedImage image;
  image.width = 16;
  image.height = 3;
  // Stepping by 5 modulo 16 puts all 16 indices into each row.
  for (int i = 0; i < 48; ++i) image.pixels.push_back(static_cast<uint8_t>((i * 5) % 16));
  std::string path = TempPath("round_trip.png");
  ASSERT_TRUE(platform::WritePng(path, image));
  const platform::ErrorOr<platform::IndexedImage> back = platform::ReadPng(path);
  ASSERT_TRUE(back.Ok()) << back.Failure().Why();
  EXPECT_EQ(back.Value().width, 16);
  EXPECT_EQ(back.Value().height, 3);
  EXPECT_EQ(back.Value().pixels, image.pixels);
}

TEST(PngIo, RgbPictureInEgaColoursReads) {
  std::string path = TempPath("ega_rgb.png");
  WriteRgb(path, 2, 1, {0xAA, 0x55, 0x00, 0xFF, 0xFF, 0x55});
  const platform::ErrorOr<platform::IndexedImage> image = platform::ReadPng(path);
  ASSERT_TRUE(image.Ok()) << image.Failure().Why();
  EXPECT_EQ(image.Value().pixels, (std::vector<uint8_t>{6, 14}));
}

TEST(PngIo, ForeignColourIsNamedWithItsPosition) {
  std::string path = TempPath("foreign.png");
  std::vector<uint8_t> rgb(3 * 3 * 2, 0);
  rgb[3 * (1 * 3 + 2) + 0] = 0x12;  // pixel (2, 1)
  rgb[3 * (1 * 3 + 2) + 1] = 0x34;
  rgb[3 * (1 * 3 + 2) + 2] = 0x56;
  // Only pixel (2, 1) differs from black, so the position in the message can be no other.
  WriteRgb(path, 3, 2, rgb);
  const platform::ErrorOr<platform::IndexedImage> image = platform::ReadPng(path);
  ASSERT_FALSE(image.Ok());
  const std::string& error = image.Failure().Why();
  EXPECT_NE(error.find("(2, 1)"), std::string::npos) << error;
  EXPECT_NE(error.find("#123456"), std::string::npos) << error;
}

// A PNG's header chunk claiming width x height, then the start of an image
// data chunk: enough for a reader to learn the size.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
  // Bitwise CRC-32 as PNG uses it. A wrong checksum would have the header rejected before its size
  // was looked at.
  auto crc = [](const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
      c ^= data[i];
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  // PNG stores its numbers with the highest byte first.
  auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
  };
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr = {'I', 'H', 'D', 'R'};
  put32(ihdr, width);
  put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  put32(bytes, 13);
  bytes.insert(bytes.end(), ihdr.begin(), ihdr.end());
  put32(bytes, crc(ihdr.data(), ihdr.size()));
  put32(bytes, 100);
  bytes.insert(bytes.end(), {'I', 'D', 'A', 'T'});
  return bytes;
}

TEST(PngIo, HugePictureIsRefusedUnread) {
  std::string path = TempPath("huge.png");
  // 8193 x 4096 is 33558528 pixels, 4096 more than 32 Mi; a width of 8192 would meet that number
  // exactly.
  std::vector<uint8_t> bytes = PngHeaderOnly(8193, 4096);  // just over 32 Mi pixels
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  const platform::ErrorOr<platform::IndexedImage> image = platform::ReadPng(path);
  ASSERT_FALSE(image.Ok());
  EXPECT_NE(image.Failure().Why().find("8193 x 4096 pixels, too large"), std::string::npos) << image.Failure().Why();
}

// One row of pixels as raw image data: the filter byte, then the samples.
std::vector<uint8_t> Row(std::vector<uint8_t> samples) {
  // Filter type 0 means the samples are stored unchanged, so the test data can be read as colours
  // directly.
  samples.insert(samples.begin(), 0);
  return samples;
}

// Sets only the width and the data, and so relies on PngChunks starting as 8-bit RGB with a height
// of 1.
PngChunks Rgb8(std::vector<uint8_t> samples) {
  PngChunks png;
  png.width = static_cast<uint32_t>(samples.size() / 3);
  png.raw = Row(samples);
  return png;
}

// The pictures are one row high, so the number of expected colours is also the expected width.
struct StoredCase {
  const char* name;
  PngChunks png;
  std::vector<uint8_t> colours;
};

// The samples as stored are the colours: a declared gamma, a 16-bit depth
// or a grey or palette type changes nothing.
TEST(PngIo, ReadsStoredSamplesWhateverTheFileDeclares) {
  std::vector<StoredCase> cases;
  const std::vector<uint8_t> blueBrownWhite = {0x00, 0x00, 0xAA, 0xAA, 0x55, 0x00, 0xFF, 0xFF, 0xFF};
  // The gAMA chunk stores gamma times 100000, so these are 1.0 and 0.5. A reader that applied them
  // could move 0xAA or 0x55 away from the EGA levels.
  for (uint32_t gamma : {100000u, 50000u}) {
    PngChunks png = Rgb8(blueBrownWhite);
    png.Gamma(gamma);
    cases.push_back({gamma == 100000u ? "8-bit RGB, gAMA 1.0" : "8-bit RGB, gAMA 0.5", png, {1, 6, 15}});
  }
  {
    PngChunks png;
    png.width = 3;
    png.bitDepth = 4;
    png.colourType = 3;
    // The file's palette order is not the EGA order: its entries 0, 1 and 2 are white, blue and
    // brown. The result must therefore come from the colours and not from the stored indices.
    png.extra.push_back({"PLTE", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xAA, 0xAA, 0x55, 0x00}});
    png.Gamma(100000);
    // Two pixels share a byte, the left one in the high half; the last half byte is padding.
    png.raw = Row({0x12, 0x00});  // palette entries 1, 2, 0
    cases.push_back({"indexed 4-bit, gAMA 1.0", png, {1, 6, 15}});
  }
  {
    PngChunks png;
    png.width = 3;
    png.bitDepth = 16;
    // Each sample takes two bytes. An EGA level is matched when both are equal, as in 0xAAAA.
    png.raw = Row({0x00, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x00, 0x00,
                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    cases.push_back({"16-bit RGB without sRGB", png, {1, 6, 15}});
  }
  {
    PngChunks png;
    png.width = 3;
    png.bitDepth = 16;
    png.colourType = 0;
    png.Gamma(50000);
    // Equal red, green and blue of 0x55, 0xAA and 0 are the EGA indices 8, 7 and 0.
    png.raw = Row({0x55, 0x55, 0xAA, 0xAA, 0x00, 0x00});
    cases.push_back({"16-bit grey, gAMA 0.5", png, {8, 7, 0}});
  }
  {
    PngChunks png;
    png.width = 3;
    png.bitDepth = 2;
    png.colourType = 0;
    // In bits this is 01 10 11 00, the last pair being padding.
    png.raw = Row({0x6C});  // 1, 2, 3: 0x55, 0xAA, 0xFF
    cases.push_back({"2-bit grey", png, {8, 7, 15}});
  }
  {
    PngChunks png;
    png.width = 3;
    png.colourType = 6;
    // The middle pixel has a colour outside the EGA set, but with alpha 0 its colour does not
    // count and it becomes 15, the value passed to DecodePng below.
    png.raw = Row({0x00, 0x00, 0xAA, 0xFF, 0x12, 0x34, 0x56, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    cases.push_back({"RGBA, one pixel fully transparent", png, {1, 15, 15}});
  }
  {
    PngChunks png = Rgb8({0x12, 0x34, 0x56, 0xAA, 0x00, 0x00});
    // For RGB pictures tRNS names one colour with two bytes per sample, even at 8 bits. It matches
    // the first pixel, which becomes 15; the second is plain red, 4.
    png.extra.push_back({"tRNS", {0x00, 0x12, 0x00, 0x34, 0x00, 0x56}});
    cases.push_back({"RGB with a transparent colour key", png, {15, 4}});
  }
  {
    // Adam7 of a 3 x 1 picture: pass 1 holds x 0, pass 4 x 2, pass 6 x 1.
    PngChunks png;
    png.width = 3;
    png.interlaced = true;
    // Each pass has its own row with its own filter byte. The pixels are stored as blue, white,
    // brown and must come out as blue, brown, white.
    png.raw = {0, 0x00, 0x00, 0xAA, 0, 0xFF, 0xFF, 0xFF, 0, 0xAA, 0x55, 0x00};
    cases.push_back({"interlaced RGB", png, {1, 6, 15}});
  }
  for (const StoredCase& c : cases) {
    const platform::ErrorOr<platform::IndexedImage> image = platform::DecodePng(c.png.Bytes(), 15);
    ASSERT_TRUE(image.Ok()) << c.name << ": " << image.Failure().Why();
    EXPECT_EQ(image.Value().width, static_cast<int>(c.colours.size())) << c.name;
    EXPECT_EQ(image.Value().height, 1) << c.name;
    EXPECT_EQ(image.Value().pixels, c.colours) << c.name;
  }
}

// Holds finished bytes instead of PngChunks, because some inputs are no PNG at all. The message is
// only a part of the expected text.
struct RefusedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int transparentColour;
  const char* message;
};

TEST(PngIo, RefusesNamingThePixelAndTheValueTheFileHolds) {
  PngChunks nearBlue16;
  nearBlue16.bitDepth = 16;
  // Cut down to 8 bits, the last sample would be 0xAA and pass as blue, so the comparison has to
  // use all 16 bits.
  nearBlue16.raw = Row({0x00, 0x00, 0x00, 0x00, 0xAA, 0xAB});
  PngChunks foreignGamma = Rgb8({0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56});
  foreignGamma.Gamma(100000);
  PngChunks foreignPalette;
  foreignPalette.bitDepth = 4;
  foreignPalette.colourType = 3;
  foreignPalette.extra.push_back({"PLTE", {0x00, 0x00, 0xAB}});
  foreignPalette.raw = Row({0x00});
  PngChunks halfRed;
  halfRed.colourType = 6;
  halfRed.raw = Row({0xAA, 0x00, 0x00, 0x80});
  PngChunks halfBluePalette = foreignPalette;
  // Replaces the foreign palette by a valid blue whose alpha is 0x80, so that transparency is the
  // only reason left to refuse. PNG requires PLTE to come before tRNS.
  halfBluePalette.extra = {{"PLTE", {0x00, 0x00, 0xAA}}, {"tRNS", {0x80}}};
  PngChunks clear = halfRed;
  // The colour is a valid red with alpha 0; it is refused only because the case passes
  // kNoTransparency.
  clear.raw = Row({0xAA, 0x00, 0x00, 0x00});
  std::vector<uint8_t> cut = Rgb8(std::vector<uint8_t>(300, 0xFF)).Bytes();
  // The closing IEND chunk takes 12 bytes and the checksum before it 4, so cutting 20 also removes
  // the last 4 bytes of image data.
  cut.resize(cut.size() - 20);
  const std::string text = "width,height\n40,120\n";
  const RefusedCase cases[] = {
      {"16-bit, one step off blue", nearBlue16.Bytes(), 15, "pixel (0, 0) has colour #00000000AAAB, which is not"},
      {"foreign colour under gAMA 1.0", foreignGamma.Bytes(), 15, "pixel (1, 0) has colour #123456, which is not"},
      {"foreign palette entry", foreignPalette.Bytes(), 15, "pixel (0, 0) has colour #0000AB"},
      {"partly transparent", halfRed.Bytes(), 15, "pixel (0, 0) is partly transparent (#AA000080)"},
      {"partly transparent palette entry", halfBluePalette.Bytes(), 15, "pixel (0, 0) is partly transparent (#0000AA80)"},
      {"transparent where none is read", clear.Bytes(), kNoTransparency, "pixel (0, 0) is transparent"},
      {"empty", {}, 15, "the file is empty, not a PNG"},
      {"text", std::vector<uint8_t>(text.begin(), text.end()), 15, "not a PNG file"},
      {"cut inside the image data", cut, 15, "the PNG is damaged: the file is cut short"},
  };
  for (const RefusedCase& c : cases) {
    const platform::ErrorOr<platform::IndexedImage> image = platform::DecodePng(c.bytes, c.transparentColour);
    ASSERT_FALSE(image.Ok()) << c.name;
    EXPECT_NE(image.Failure().Why().find(c.message), std::string::npos) << c.name << ": " << image.Failure().Why();
  }
}

TEST(PngIo, SizeIsReadFromTheHeaderAlone) {
  // ReadPng refuses this size, but asking for the size alone has to work, and without the image
  // data that the bytes lack.
  std::vector<uint8_t> bytes = PngHeaderOnly(8193, 4096);
  const platform::ErrorOr<platform::PictureSize> size = platform::DecodePngSize(bytes);
  ASSERT_TRUE(size.Ok()) << size.Failure().Why();
  EXPECT_EQ(size.Value().width, 8193);
  EXPECT_EQ(size.Value().height, 4096);
}

TEST(PngIo, BadInputIsRefusedWithReason) {
  const platform::ErrorOr<platform::IndexedImage> image = platform::ReadPng(TempPath("missing.png"));
  ASSERT_FALSE(image.Ok());
  EXPECT_NE(image.Failure().Why().find("missing.png"), std::string::npos) << image.Failure().Why();

  platform::IndexedImage bad;
  bad.width = 2;
  bad.height = 1;
  // The first index is valid, so the check has to go beyond the first pixel to find the 16.
  bad.pixels = {1, 16};
  EXPECT_FALSE(platform::WritePng(TempPath("bad.png"), bad));
  bad.pixels = {1};
  EXPECT_FALSE(platform::WritePng(TempPath("bad.png"), bad));
}

}  // namespace
