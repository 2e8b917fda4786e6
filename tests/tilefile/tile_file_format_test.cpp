#include "tilefile/tile_file_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/sample_tiles.h"
#include "support/temp_drive.h"

namespace {

int32_t Long(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
                              static_cast<uint32_t>(bytes[at + 3]) << 24);
}

TEST(TileFileFormat, WritesHeaderTableAndRecordsByteForByte) {
  const TileImages images = SampleTiles();
  const std::vector<uint8_t> bytes = EncodeTileFile(images);
  ASSERT_EQ(bytes.size(), 3098u);
  // Count 12, then the offsets of records 1, 2 and 3: 44, 294, 544.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14),
            (std::vector<uint8_t>{12, 0, 44, 0, 0, 0, 0x26, 0x01, 0, 0, 0x20, 0x02, 0, 0}));
  for (int i = 1; i <= 12; ++i) {
    const auto entry = static_cast<size_t>(2 + 4 * (i - 1));
    EXPECT_EQ(Long(bytes, entry), 44 + 250 * (i - 1)) << "tile " << i;
    const auto record = static_cast<std::ptrdiff_t>(50 + 254 * (i - 1));
    // Size 246, width 20, height 20, then the image record as given.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + record, bytes.begin() + record + 8),
              (std::vector<uint8_t>{246, 0, 0, 0, 20, 0, 20, 0}))
        << "tile " << i;
    const TileImage& image = images[static_cast<size_t>(i - 1)];
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin() + record + 8)) << "tile " << i;
  }
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 58, bytes.begin() + 62), (std::vector<uint8_t>{19, 0, 19, 0}));
}

TEST(TileFileFormat, ReadsBackWhatItWrote) {
  const TileImages images = SampleTiles();
  const platform::ErrorOr<TileFile> read = DecodeTileFile(EncodeTileFile(images));
  ASSERT_TRUE(read.Ok()) << read.Failure().Detail();
  const TileFile& file = read.Value();
  EXPECT_EQ(file.images, images);
  EXPECT_EQ(file.records[11].offset, 2794);
  EXPECT_EQ(file.records[11].position, 2844);
  EXPECT_EQ(file.records[11].size, 246);
  EXPECT_EQ(file.records[11].width, 20);
  EXPECT_EQ(file.records[11].height, 20);
}

// The records stored last to first, each found through its offset, and a
// few bytes after the last record that nothing points at.
TEST(TileFileFormat, RecordsInAnotherOrderReadThroughTheirOffsets) {
  const TileImages images = SampleTiles();
  const std::vector<uint8_t> written = EncodeTileFile(images);
  std::vector<uint8_t> bytes(written.begin(), written.begin() + 50);
  for (int i = 12; i >= 1; --i) {
    const auto entryEnd = static_cast<size_t>(2 + 4 * i);
    Poke(bytes, entryEnd - 4, static_cast<int64_t>(bytes.size()) - static_cast<int64_t>(entryEnd), 4);
    const auto record = static_cast<std::ptrdiff_t>(50 + 254 * (i - 1));
    bytes.insert(bytes.end(), written.begin() + record, written.begin() + record + 254);
  }
  bytes.insert(bytes.end(), {1, 2, 3});
  const platform::ErrorOr<TileFile> file = DecodeTileFile(bytes);
  ASSERT_TRUE(file.Ok()) << file.Failure().Detail();
  EXPECT_EQ(file.Value().images, images);
  EXPECT_EQ(file.Value().records[0].position, 2844);
}

// The width and height fields are written for other readers; the image
// record's own dimensions are what a tile's size is read from.
TEST(TileFileFormat, WidthAndHeightFieldsAreNotRead) {
  const TileImages images = SampleTiles();
  std::vector<uint8_t> bytes = EncodeTileFile(images);
  Poke(bytes, 50 + 254 * 1 + 4, 21, 2);
  Poke(bytes, 50 + 254 * 6 + 6, 0, 2);
  Poke(bytes, 50 + 254 * 11 + 4, -1, 4);
  const platform::ErrorOr<TileFile> file = DecodeTileFile(bytes);
  ASSERT_TRUE(file.Ok()) << file.Failure().Detail();
  EXPECT_EQ(file.Value().images, images);
  EXPECT_EQ(file.Value().records[1].width, 21) << "still reported to tools";
}

// Read from the disk, a file gives the reader only what its count, table
// and offsets ask for: a valid set followed by gigabytes (a sparse file,
// so nothing is really stored) loads, and a count other than 12 is "not a
// tile file" whatever the size.
TEST(TileFileFormat, ReadsOnlyWhatTheOffsetsReach) {
  TempDrive drive;
  const TileImages images = SampleTiles();
  const std::vector<uint8_t> good = EncodeTileFile(images);
  std::vector<uint8_t> count11 = good;
  Poke(count11, 0, 11, 2);
  const int64_t huge = int64_t{4} << 30;
  struct Case {
    const char* name;
    const std::vector<uint8_t>& start;
    int64_t size;
    const char* message;  // empty for a file that loads
  };
  const Case cases[] = {{"2 MiB appended", good, 3098 + (int64_t{2} << 20), ""},
                        {"4 GiB", good, huge, ""},
                        {"count 11, 4 GiB", count11, huge, "Not a KALDER FILE ...."}};
  for (const Case& c : cases) {
    const std::string path = drive.root + "/BIG.COL";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(c.start.data()), static_cast<std::streamsize>(c.start.size()));
    ASSERT_EQ(truncate(path.c_str(), c.size), 0) << c.name;
    platform::ReadableFile source;
    ASSERT_EQ(source.Open(path).Code(), platform::FileError::kNone) << c.name;
    const platform::ErrorOr<TileFile> file = DecodeTileFile(source);
    EXPECT_EQ(file.Ok() ? "" : file.Failure().Why(), c.message) << c.name;
    if (file.Ok()) {
      EXPECT_EQ(file.Value().images, images) << c.name;
    }
  }
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* message;
  const char* detail;  // a part of the tools' line
};

TEST(TileFileFormat, DamagedFilesAreRefusedWithTheirFirstDefect) {
  auto offset = [](int tile) { return 2 + 4 * (tile - 1); };
  auto record = [](int tile) { return 50 + 254 * (tile - 1); };
  const DamageCase cases[] = {
      {"count 11", [](auto& b) { Poke(b, 0, 11, 2); }, "Not a KALDER FILE ....", "count is 11"},
      {"count big-endian", [](auto& b) { Poke(b, 0, 0x0C00, 2); }, "Not a KALDER FILE ....",
       "count is 3072"},
      {"empty", [](auto& b) { b.clear(); }, "Not a KALDER FILE ....", "0 bytes"},
      {"one byte", [](auto& b) { b.resize(1); }, "Not a KALDER FILE ....", "1 byte,"},
      {"table cut", [](auto& b) { b.resize(30); }, "Tile file is too short", "30 bytes"},
      {"offset beyond", [&](auto& b) { Poke(b, offset(3), 100000, 4); }, "Tile offset outside file", "tile 3: offset 100000 points to byte 100014"},
      {"offset before", [&](auto& b) { Poke(b, offset(1), -10, 4); }, "Tile offset outside file", "tile 1: offset -10"},
      {"offset to last byte", [&](auto& b) { Poke(b, offset(12), 3097 - 50, 4); }, "Tile file is too short", "tile 12: the record at byte 3097"},
      {"truncated", [](auto& b) { b.resize(3097); }, "Tile file is too short",
       "3097 bytes"},
      {"size 245", [&](auto& b) { Poke(b, record(5), 245, 4); }, "Wrong tile record size",
       "tile 5: image record size is 245"},
      {"size huge", [&](auto& b) { Poke(b, record(5), 0x7FFFFFFF, 4); }, "Wrong tile record size", "2147483647"},
      {"image 19 wide", [&](auto& b) { Poke(b, record(4) + 8, 18, 2); }, "Tile is not 20 x 20", "tile 4: image record is 19 pixels wide"},
      {"image 21 high", [&](auto& b) { Poke(b, record(9) + 10, 20, 2); }, "Tile is not 20 x 20", "tile 9: image record is 21 pixels high"},
      {"first of two defects", [&](auto& b) { Poke(b, record(8), 1, 4); Poke(b, record(10), 1, 4); },
       "Wrong tile record size", "tile 8"},
  };
  for (const DamageCase& c : cases) {
    std::vector<uint8_t> bytes = EncodeTileFile(SampleTiles());
    c.damage(bytes);
    const platform::ErrorOr<TileFile> file = DecodeTileFile(bytes);
    ASSERT_FALSE(file.Ok()) << c.name;
    const platform::Error& defect = file.Failure();
    EXPECT_EQ(defect.Code(), platform::FileError::kNotUnderstood) << c.name;
    EXPECT_EQ(defect.Why(), c.message) << c.name;
    // The error box grows with its message and must end on the screen.
    EXPECT_LE(440 + 8 * static_cast<int>(defect.Why().size()), 639) << c.name;
    EXPECT_NE(defect.Detail().find(c.detail), std::string::npos) << c.name << ": " << defect.Detail();
  }
}

}  // namespace
