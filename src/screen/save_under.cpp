#include "screen/save_under.h"

#include <algorithm>

#include "machine/image_record.h"
#include "runtime/runtime.h"
#include "screen/colours.h"
#include "screen/graph.h"

uint8_t SaveTop = 1;
int16_t SaveX[kSaveEntries + 1];
int16_t SaveY[kSaveEntries + 1];
uint32_t SaveSize[kSaveEntries + 1];
void* SaveImage[kSaveEntries + 1];

namespace {
// A captioned window is a group box whose caption stands 3 rows above its
// top edge; five rows cover it.
constexpr int16_t kCaptionRows = 5;

// The rows of each band of an area whose record would not fit 16 bits: as
// many as fit one record, and a row of any width on the screen fits.
int16_t RowsPerBand(int16_t x1, int16_t x2) {
  const uint16_t rowBytes = static_cast<uint16_t>(ImageSize(x1, 0, x2, 0) - platform::kImageRecordHeader -
                                                  platform::kImageRecordTrailer);
  return static_cast<int16_t>((0xFFFF - platform::kImageRecordHeader - platform::kImageRecordTrailer) / rowBytes);
}

// Calls band(top, bottom, size) for each band of the area, top band first:
// the whole area when its record fits 16 bits.
template <typename Band>
void ForEachBand(int16_t x1, int16_t y1, int16_t x2, int16_t y2, Band band) {
  if (const uint16_t size = ImageSize(x1, y1, x2, y2); size != 0) {
    band(y1, y2, size);
    return;
  }
  const int32_t rows = RowsPerBand(x1, x2);
  for (int32_t top = y1; top <= y2; top += rows) {
    const auto bottom = static_cast<int16_t>(std::min<int32_t>(top + rows - 1, y2));
    band(static_cast<int16_t>(top), bottom, ImageSize(x1, static_cast<int16_t>(top), x2, bottom));
  }
}

// Saves refused because the stack was full. Each one's RestoreUnder is
// skipped, so it cannot take an entry that belongs to another window.
uint16_t RefusedSaves = 0;
}  // namespace

void StartScreenWindows() {
  SaveTop = 1;
  RefusedSaves = 0;
}

void SaveUnder(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& caption) {
  const uint8_t n = SaveTop;
  if (n > kSaveEntries) {
    ++RefusedSaves;
    return;
  }
  SaveX[n] = x1;
  SaveY[n] = caption.empty() ? y1 : static_cast<int16_t>(y1 - kCaptionRows);
  const int16_t top = std::min(SaveY[n], y2);
  const int16_t bottom = std::max(SaveY[n], y2);
  SaveY[n] = top;
  SaveSize[n] = 0;
  ForEachBand(x1, top, x2, bottom, [n](int16_t, int16_t, uint16_t size) { SaveSize[n] += size; });
  auto* image = static_cast<uint8_t*>(GetMem(SaveSize[n]));
  SaveImage[n] = image;
  ForEachBand(x1, top, x2, bottom, [&](int16_t bandTop, int16_t bandBottom, uint16_t size) {
    GetImage(x1, bandTop, x2, bandBottom, image);
    image += size;
  });
  SetFillStyle(kSolidFill, kGrey);
  Bar(x1, SaveY[n], x2, y2);
  SaveTop = n + 1;
}

void RestoreUnder() {
  if (RefusedSaves > 0) {
    --RefusedSaves;
    return;
  }
  if (SaveTop == 1) return;
  const uint8_t n = --SaveTop;
  const auto* image = static_cast<const uint8_t*>(SaveImage[n]);
  int16_t y = SaveY[n];
  for (uint32_t at = 0; at < SaveSize[n];) {
    PutImage(SaveX[n], y, image + at, kNormalPut);
    const int width = platform::ImageRecordWidth(image + at);
    const int height = platform::ImageRecordHeight(image + at);
    at += platform::ImageRecordSize(width, height);
    y = static_cast<int16_t>(y + height);
  }
  FreeMem(SaveImage[n], SaveSize[n]);
  SaveImage[n] = nullptr;
}
