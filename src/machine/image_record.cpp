#include "machine/image_record.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kPlanes = 4;

int PlaneRowBytes(int width) { return (width + 7) / 8; }

void PutWord(uint8_t* out, int value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}

int Word(const uint8_t* in) { return in[0] | (in[1] << 8); }

}  // namespace

uint16_t ImageRecordSize(int width, int height) {
  int64_t size = int64_t{PlaneRowBytes(width)} * kPlanes * height + kImageRecordHeader + kImageRecordTrailer;
  return size > 0xFFFF ? 0 : static_cast<uint16_t>(size);
}

int ImageRecordWidth(const uint8_t* record) { return Word(record) + 1; }

int ImageRecordHeight(const uint8_t* record) { return Word(record + 2) + 1; }

void PackImageRecord(const IndexedImage& image, uint8_t* record) {
  int rowBytes = PlaneRowBytes(image.width);
  PutWord(record, image.width - 1);
  PutWord(record + 2, image.height - 1);
  uint8_t* out = record + kImageRecordHeader;
  const uint8_t* pixel = image.pixels.data();
  for (int row = 0; row < image.height; ++row, pixel += image.width) {
    std::fill(out, out + kPlanes * rowBytes, 0);
    for (int column = 0; column < image.width; ++column) {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
      for (int plane = 0; plane < kPlanes; ++plane) {
        if (pixel[column] & (1 << plane)) out[plane * rowBytes + column / 8] |= bit;
      }
    }
    out += kPlanes * rowBytes;
  }
  out[0] = 0;
  out[1] = 0;
}

IndexedImage UnpackImageRecord(const uint8_t* record) {
  IndexedImage image;
  image.width = ImageRecordWidth(record);
  image.height = ImageRecordHeight(record);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  int rowBytes = PlaneRowBytes(image.width);
  const uint8_t* in = record + kImageRecordHeader;
  uint8_t* pixel = image.pixels.data();
  for (int row = 0; row < image.height; ++row, in += kPlanes * rowBytes) {
    for (int column = 0; column < image.width; ++column) {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
      uint8_t color = 0;
      for (int plane = 0; plane < kPlanes; ++plane) {
        if (in[plane * rowBytes + column / 8] & bit) color |= static_cast<uint8_t>(1 << plane);
      }
      *pixel++ = color;
    }
  }
  return image;
}

}  // namespace platform
