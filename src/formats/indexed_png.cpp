#include "formats/indexed_png.h"

#include <array>
#include <cstddef>

#include "formats/zlib_stream.h"
#include "machine/ega_palette.h"

namespace {

constexpr size_t kColours = platform::kEgaPalette.size();
constexpr uint8_t kBitDepth = 4;
constexpr uint8_t kIndexedColour = 3;
constexpr uint8_t kPerceptualIntent = 0;

std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < table.size(); ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: its length, type and data, and the CRC-32 of type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  static const std::array<uint32_t, 256> table = CrcTable();
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = start; i < out.size(); ++i) crc = table[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
  Put32(out, crc ^ 0xFFFFFFFFu);
}

}  // namespace

bool EncodeIndexedPng(const platform::IndexedImage& image, std::vector<uint8_t>& bytes, int transparentColour) {
  if (image.width <= 0 || image.height <= 0) return false;
  const size_t width = static_cast<size_t>(image.width), height = static_cast<size_t>(image.height);
  if (image.pixels.size() != width * height) return false;
  for (uint8_t index : image.pixels) {
    if (index >= kColours) return false;
  }
  const bool transparency = transparentColour != kNoTransparency;
  if (transparency && (transparentColour < 0 || transparentColour >= static_cast<int>(kColours))) return false;
  // Each row: filter type 0 (none), then two pixels a byte, the left one
  // in the high four bits.
  const size_t rowBytes = 1 + (width + 1) / 2;
  std::vector<uint8_t> rows(rowBytes * height, 0);
  for (size_t y = 0; y < height; ++y) {
    uint8_t* row = &rows[y * rowBytes + 1];
    const uint8_t* pixels = &image.pixels[y * width];
    for (size_t x = 0; x < width; ++x) row[x / 2] |= static_cast<uint8_t>(pixels[x] << (x % 2 == 0 ? 4 : 0));
  }
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {kBitDepth, kIndexedColour, 0, 0, 0});
  std::vector<uint8_t> palette;
  for (const platform::Rgb& c : platform::kEgaPalette) palette.insert(palette.end(), {c.r, c.g, c.b});

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "sRGB", {kPerceptualIntent});
  PutChunk(out, "PLTE", palette);
  if (transparency) {
    // Opaque up to the transparent entry; the entries after it are opaque
    // without being listed.
    std::vector<uint8_t> alpha(static_cast<size_t>(transparentColour) + 1, 0xFF);
    alpha.back() = 0;
    PutChunk(out, "tRNS", alpha);
  }
  // A sheet's rows repeat themselves scale times over.
  PutChunk(out, "IDAT", ZlibCompress(rows, rowBytes));
  PutChunk(out, "IEND", {});
  bytes = std::move(out);
  return true;
}
