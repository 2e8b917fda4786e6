#include "formats/sheet_import.h"

#include <cstdio>

#include "tilefile/tile_file_format.h"
#include "formats/sheet_pixels.h"

namespace {

// What taking the nearest colours changed, as the user is told.
std::string DescribeNearest(const NearestReport& report) {
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.1f", report.largestDistance);
  return std::to_string(report.changed) + " pixels changed to the nearest of the 16 colours, the largest distance " +
         distance + "; " + std::to_string(report.weakBlocks) + " blocks decided by a weak majority";
}

template <typename Sample>
platform::ErrorOr<ImportedSheet> ImportSamples(const Sample* rgba, int width, int height, const SheetImport& import) {
  const SheetLayout layout = TRY(PlaceSheet(width, height, import));
  if (!import.nearest) {
    const platform::IndexedImage sheet = TRY(ReadRgbaPicture(rgba, width, height, kEmptyColour));
    return ImportedSheet{TRY(SplitSheet(sheet, layout)), ""};
  }
  const NearestSheet nearest = TRY(SplitSheetNearest(rgba, width, height, layout));
  return ImportedSheet{nearest.tiles, DescribeNearest(nearest.report)};
}

}  // namespace

platform::ErrorOr<SheetLayout> PlaceSheet(int width, int height, const SheetImport& import) {
  // A picture too large to hold is said to be so, before any layout is
  // looked for, since none would fit it.
  TRY(CheckPictureSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height)));
  if (import.layout) {
    TRY(FindSheetScale(width, height, *import.layout));
    return *import.layout;
  }
  return TRY(FindSheetLayout(width, height)).layout;
}

platform::ErrorOr<ImportedSheet> ImportRgbaSheet(const uint8_t* rgba, int width, int height, const SheetImport& import) {
  return ImportSamples(rgba, width, height, import);
}

platform::ErrorOr<ImportedSheet> ImportRgbaSheet(const uint16_t* rgba, int width, int height, const SheetImport& import) {
  return ImportSamples(rgba, width, height, import);
}
