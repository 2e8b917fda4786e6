#include "screen/save_under.h"

#include "runtime/runtime.h"
#include "screen/colours.h"
#include "screen/graph.h"

uint8_t SaveTop = 1;
int16_t SaveX[kSaveEntries + 1];
int16_t SaveY[kSaveEntries + 1];
uint16_t SaveSize[kSaveEntries + 1];
void* SaveImage[kSaveEntries + 1];

namespace {
// A captioned window is a group box whose caption stands 3 rows above its
// top edge; five rows cover it.
constexpr int16_t kCaptionRows = 5;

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
  SaveSize[n] = ImageSize(x1, SaveY[n], x2, y2);
  SaveImage[n] = GetMem(SaveSize[n]);
  GetImage(x1, SaveY[n], x2, y2, SaveImage[n]);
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
  PutImage(SaveX[n], SaveY[n], SaveImage[n], kNormalPut);
  FreeMem(SaveImage[n], SaveSize[n]);
  SaveImage[n] = nullptr;
}
