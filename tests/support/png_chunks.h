#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A PNG put together chunk by chunk, with whatever header, ancillary
// chunks and samples a test needs (a gAMA of 1.0, 16-bit samples, a
// palette with a tRNS), so readers meet files the way other programs write
// them.
struct PngChunks {
  uint32_t width = 1;
  uint32_t height = 1;
  uint8_t bitDepth = 8;
  uint8_t colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  bool interlaced = false;
  // Chunks between IHDR and IDAT, in order: type and data.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> extra;
  // The image data before compression: each row its filter byte (0) and
  // its packed samples, 16-bit samples big-endian.
  std::vector<uint8_t> raw;

  // gAMA of a gamma given in units of 1/100000 (100000 is 1.0).
  void Gamma(uint32_t value) { extra.push_back({"gAMA", Be32(value)}); }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr = Be32(width);
    for (uint8_t b : Be32(height)) ihdr.push_back(b);
    ihdr.insert(ihdr.end(), {bitDepth, colourType, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    Chunk(out, "IHDR", ihdr);
    for (const auto& chunk : extra) Chunk(out, chunk.first, chunk.second);
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), raw.size());
    packed.resize(size);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
  }

  void Write(const std::string& path) const {
    std::vector<uint8_t> bytes = Bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static std::vector<uint8_t> Be32(uint32_t v) {
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v)};
  }

  static void Chunk(std::vector<uint8_t>& out, const std::string& type, const std::vector<uint8_t>& data) {
    for (uint8_t b : Be32(static_cast<uint32_t>(data.size()))) out.push_back(b);
    std::vector<uint8_t> body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    for (uint8_t b : Be32(static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))))) {
      out.push_back(b);
    }
  }
};
