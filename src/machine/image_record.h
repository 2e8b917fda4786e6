#pragma once

#include <cstdint>

#include "machine/indexed_image.h"

namespace platform {

// Image records, as GetImage captures them, PutImage draws them and tile
// files hold them: word width - 1, word height - 1 (little-endian), then per
// row the four bit planes (plane 0 first), each (width + 7) div 8 bytes with
// the leftmost pixel in the top bit, then two zero bytes.

constexpr int kImageRecordHeader = 4;
constexpr int kImageRecordTrailer = 2;

// Bytes of the record of a width x height image; 0 when that does not fit
// 16 bits, as no buffer the program can take would hold it.
uint16_t ImageRecordSize(int width, int height);
// The dimensions the record's two header words give.
int ImageRecordWidth(const uint8_t* record);
int ImageRecordHeight(const uint8_t* record);
// Packs the low four bits of each pixel into record, which holds
// ImageRecordSize(image.width, image.height) bytes (not 0).
void PackImageRecord(const IndexedImage& image, uint8_t* record);
// The image a record holds; record holds every byte its header words need.
IndexedImage UnpackImageRecord(const uint8_t* record);

}  // namespace platform
