#include "formats/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "formats/sheet_png.h"
#include "support/files.h"
#include "support/source_tree.h"
#include "tilefile/tile_file_format.h"

namespace {

// What zlib's inflate makes of the stream, or an empty optional-like flag
// when it refuses it.
bool Inflate(const std::vector<uint8_t>& stream, size_t size, std::vector<uint8_t>& out) {
  out.assign(size + 1, 0);
  uLongf length = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return false;
  out.resize(length);
  return true;
}

std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Rows of a picture at a scale: each row of blocks repeated scale times.
std::vector<uint8_t> ScaledRows(size_t rowBytes, int rows, int scale) {
  std::vector<uint8_t> bytes;
  const std::vector<uint8_t> noise = Noise(rowBytes * static_cast<size_t>(rows), 7);
  for (int row = 0; row < rows; ++row) {
    std::vector<uint8_t> line;
    for (size_t x = 0; x < rowBytes; ++x) line.push_back(noise[static_cast<size_t>(row) * rowBytes + x / 32] & 0x77);
    for (int copy = 0; copy < scale; ++copy) bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

std::vector<uint8_t> Twice(std::vector<uint8_t> bytes) {
  bytes.insert(bytes.end(), bytes.begin(), bytes.end());
  return bytes;
}

TEST(ZlibStream, ZlibInflatesEveryStreamToTheBytesGiven) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t repeatDistance;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0},
      {"one byte", {42}, 0},
      {"short repeats", std::vector<uint8_t>{'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'd'}, 0},
      {"a run far longer than one copy", std::vector<uint8_t>(100000, 0x55), 0},
      // Literals only, in more than one block.
      {"noise", Noise(200000, 1), 0},
      // The second half repeats the first from exactly the window's width
      // back; a copy from any farther is refused by inflate.
      {"a repeat a window back", Twice(Noise(32768, 2)), 0},
      {"a repeat beyond the window", Twice(Noise(32769, 3)), 0},
      {"rows at their distance", ScaledRows(2561, 12, 20), 2561},
      {"a repeat distance wider than the window", ScaledRows(40000, 2, 3), 40000},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> stream = ZlibCompress(c.bytes, c.repeatDistance);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Inflate(stream, c.bytes.size(), back)) << c.what;
    EXPECT_TRUE(back == c.bytes) << c.what;
  }
}

// A sheet at a large scale is mostly repeats: the stream must be a small
// part of it, far below what literals alone would take.
TEST(ZlibStream, RepeatedRowsShrinkToAFractionOfThemselves) {
  const std::vector<uint8_t> rows = ScaledRows(2561, 60, 64);
  const std::vector<uint8_t> stream = ZlibCompress(rows, 2561);
  EXPECT_LT(stream.size(), rows.size() / 100) << stream.size() << " bytes of " << rows.size();
}

// Bytes that do not compress are stored as they are, five bytes more for
// each stored part, where Huffman codes of their literals would take some
// percent more.
TEST(ZlibStream, NoiseGrowsByAFewBytesOnly) {
  for (size_t size : {size_t{2412}, size_t{200000}}) {
    const std::vector<uint8_t> noise = Noise(size, 4);
    EXPECT_LE(ZlibCompress(noise).size(), size + size / 1000 + 16) << size;
  }
}

// The sheets people export for a screen of today, at scale 64, stay small:
// each row of blocks repeats the row above, which the PNG writer tells the
// deflate to look for first. Without that the drawn sets' sheets take 90
// to 116 KB; with it, 53 to 63.
TEST(ZlibStream, AScale64SheetOfADrawnSetStaysSmall) {
  for (const char* set : {"ROAD.COL", "ITEMS.COL"}) {
    const std::string bytes = FileContent(SourcePath(std::string("tests/support/sets/") + set));
    const platform::ErrorOr<TileFile> file = DecodeTileFile(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(file.Ok()) << set;
    for (SheetLayout layout : {SheetLayout::kSlots, SheetLayout::kStrip, SheetLayout::kGrid}) {
      const size_t size = MakeSheetPng(UnpackTiles(file.Value().images), layout, 64, false).size();
      EXPECT_LE(size, 75000u) << set << ", " << SheetLayoutName(layout);
    }
  }
}

}  // namespace
