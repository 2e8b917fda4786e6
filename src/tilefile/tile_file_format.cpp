#include "tilefile/tile_file_format.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "machine/image_record.h"

namespace {

constexpr size_t kCountBytes = 2;
constexpr size_t kOffsetBytes = 4;
constexpr int32_t kRecordBytes = static_cast<int32_t>(kTileRecordHeaderBytes) + kTileImageBytes;

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint16_t Word(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

int32_t Long(const uint8_t* in) {
  return static_cast<int32_t>(static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
                              (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24));
}

enum class TileFileFault {
  kNotTileFile,        // the count is not 12, or the file too short to hold it
  kReadFailed,         // the host failed to give bytes the file should hold
  kTableTooShort,      // the file ends inside the table of offsets
  kOffsetOutside,      // a record would start outside the file
  kRecordTooShort,     // a record runs past the end of the file
  kWrongSize,          // a record's size field is not 246
  kWrongImageWidth,    // an image record's own header is not 20 pixels wide
  kWrongImageHeight,   // ... or not 20 pixels high
};

// The first defect found in a file.
struct Defect {
  TileFileFault fault;
  int tile;            // 1..12 for a defect of one tile's entry or record
  int64_t found;       // the value that is wrong: the count, the offset, a field
  int64_t position;    // where the tile's record starts
  size_t fileBytes;

  std::string Message() const;
  std::string Detail() const;
};

platform::Error Fault(TileFileFault fault, int tile, int64_t found, int64_t position, size_t fileBytes) {
  if (fault == TileFileFault::kReadFailed) return platform::FileError::kCannotRead;
  const Defect defect{fault, tile, found, position, fileBytes};
  return platform::Error::NotUnderstood(defect.Message(), defect.Detail());
}

std::string Defect::Message() const {
  switch (fault) {
    case TileFileFault::kNotTileFile:
      return "Not a KALDER FILE ....";
    case TileFileFault::kReadFailed:
      break;
    case TileFileFault::kTableTooShort:
    case TileFileFault::kRecordTooShort:
      return "Tile file is too short";
    case TileFileFault::kOffsetOutside:
      return "Tile offset outside file";
    case TileFileFault::kWrongSize:
      return "Wrong tile record size";
    case TileFileFault::kWrongImageWidth:
    case TileFileFault::kWrongImageHeight:
      return "Tile is not 20 x 20";
  }
  return "";
}

std::string Defect::Detail() const {
  std::string tileText = "tile " + std::to_string(tile) + ": ";
  std::string at = " (record at byte " + std::to_string(position) + ")";
  std::string bytes = std::to_string(fileBytes) + (fileBytes == 1 ? " byte" : " bytes");
  switch (fault) {
    case TileFileFault::kNotTileFile:
      if (fileBytes < kCountBytes) return "not a KALDER tile file: " + bytes + ", too short for the count";
      return "not a KALDER tile file: the count is " + std::to_string(found) + ", not 12";
    case TileFileFault::kReadFailed:
      break;
    case TileFileFault::kTableTooShort:
      return "the file ends inside the table of offsets: " + bytes + ", the table needs " +
             std::to_string(kTileFileHeaderBytes);
    case TileFileFault::kOffsetOutside:
      return tileText + "offset " + std::to_string(found) + " points to byte " + std::to_string(position) +
             ", outside the file of " + bytes;
    case TileFileFault::kRecordTooShort:
      return tileText + "the record at byte " + std::to_string(position) + " runs past the end of the file of " +
             bytes;
    case TileFileFault::kWrongSize:
      return tileText + "image record size is " + std::to_string(found) + ", not 246" + at;
    case TileFileFault::kWrongImageWidth:
      return tileText + "image record is " + std::to_string(found) + " pixels wide, not 20" + at;
    case TileFileFault::kWrongImageHeight:
      return tileText + "image record is " + std::to_string(found) + " pixels high, not 20" + at;
  }
  return "";
}

}  // namespace

std::vector<uint8_t> EncodeTileFile(const TileImages& images) {
  std::vector<uint8_t> out;
  out.reserve(kTileFileBytes);
  PutLittle(out, kTileFileCount, 2);
  // Records follow the table in order, so record i's offset is its start
  // less the end of entry i: 44, 294, ... 2794.
  for (size_t i = 0; i < kTileFileCount; ++i) {
    size_t entryEnd = kCountBytes + kOffsetBytes * (i + 1);
    PutLittle(out, static_cast<uint32_t>(kTileFileHeaderBytes + kRecordBytes * i - entryEnd), 4);
  }
  for (const TileImage& image : images) {
    PutLittle(out, kTileImageBytes, 4);
    PutLittle(out, static_cast<uint16_t>(kTileSide), 2);
    PutLittle(out, static_cast<uint16_t>(kTileSide), 2);
    out.insert(out.end(), image.begin(), image.end());
  }
  return out;
}

namespace {

// n bytes at a position of the file being checked.
using ReadAt = std::function<bool(int64_t position, size_t n, uint8_t* out)>;

platform::ErrorOr<TileFile> Decode(int64_t end, const ReadAt& read) {
  const size_t size = static_cast<size_t>(end);
  uint8_t count[kCountBytes];
  if (end < static_cast<int64_t>(kCountBytes)) return Fault(TileFileFault::kNotTileFile, 0, 0, 0, size);
  if (!read(0, kCountBytes, count)) return Fault(TileFileFault::kReadFailed, 0, 0, 0, size);
  if (Word(count) != kTileFileCount) return Fault(TileFileFault::kNotTileFile, 0, Word(count), 0, size);
  uint8_t table[kTileFileHeaderBytes];
  if (end < static_cast<int64_t>(kTileFileHeaderBytes)) return Fault(TileFileFault::kTableTooShort, 0, 0, 0, size);
  if (!read(0, kTileFileHeaderBytes, table)) return Fault(TileFileFault::kReadFailed, 0, 0, 0, size);

  TileFile decoded{};
  for (int tile = 1; tile <= kTileFileCount; ++tile) {
    const auto index = static_cast<size_t>(tile - 1);
    size_t entry = kCountBytes + kOffsetBytes * index;
    TileRecordInfo& info = decoded.records[index];
    info.offset = Long(&table[entry]);
    info.position = static_cast<int64_t>(entry + kOffsetBytes) + info.offset;
    auto fault = [&](TileFileFault kind, int64_t found) { return Fault(kind, tile, found, info.position, size); };
    if (info.position < 0 || info.position >= end) return fault(TileFileFault::kOffsetOutside, info.offset);
    if (info.position + static_cast<int64_t>(kTileRecordHeaderBytes) > end) {
      return fault(TileFileFault::kRecordTooShort, 0);
    }
    uint8_t record[kRecordBytes];
    const size_t available = static_cast<size_t>(std::min<int64_t>(kRecordBytes, end - info.position));
    if (!read(info.position, available, record)) return fault(TileFileFault::kReadFailed, 0);
    info.size = Long(record);
    info.width = static_cast<int16_t>(Word(record + 4));
    info.height = static_cast<int16_t>(Word(record + 6));
    if (info.size != kTileImageBytes) return fault(TileFileFault::kWrongSize, info.size);
    if (available < static_cast<size_t>(kRecordBytes)) return fault(TileFileFault::kRecordTooShort, 0);
    const uint8_t* image = record + kTileRecordHeaderBytes;
    int imageWidth = platform::ImageRecordWidth(image);
    int imageHeight = platform::ImageRecordHeight(image);
    if (imageWidth != kTileSide) return fault(TileFileFault::kWrongImageWidth, imageWidth);
    if (imageHeight != kTileSide) return fault(TileFileFault::kWrongImageHeight, imageHeight);
    std::copy(image, image + kTileImageBytes, decoded.images[index].begin());
  }
  return decoded;
}

}  // namespace

platform::ErrorOr<TileFile> DecodeTileFile(const platform::ReadableFile& source) {
  return Decode(source.Size(), [&](int64_t position, size_t n, uint8_t* out) { return source.ReadAt(position, n, out); });
}

platform::ErrorOr<TileFile> DecodeTileFile(const std::vector<uint8_t>& bytes) {
  return Decode(static_cast<int64_t>(bytes.size()), [&](int64_t position, size_t n, uint8_t* out) {
    std::memcpy(out, bytes.data() + position, n);
    return true;
  });
}
