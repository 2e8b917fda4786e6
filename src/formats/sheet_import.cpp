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
bool ImportSamples(const Sample* rgba, int width, int height, const SheetImport& import, TilePictures& tiles,
                   std::string& note, std::string& error) {
  SheetLayout layout;
  if (!PlaceSheet(width, height, import, layout, error)) return false;
  if (!import.nearest) {
    platform::IndexedImage sheet;
    note.clear();
    return ReadRgbaPicture(rgba, width, height, sheet, error, kEmptyColour) && SplitSheet(sheet, layout, tiles, error);
  }
  NearestReport report;
  if (!SplitSheetNearest(rgba, width, height, layout, tiles, report, error)) return false;
  note = DescribeNearest(report);
  return true;
}

}  // namespace

bool PlaceSheet(int width, int height, const SheetImport& import, SheetLayout& layout, std::string& error) {
  // A picture too large to hold is said to be so, before any layout is
  // looked for, since none would fit it.
  if (!CheckPictureSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), error)) return false;
  int scale = 1;
  if (import.layout) {
    layout = *import.layout;
    return FindSheetScale(width, height, layout, scale, error);
  }
  return FindSheetLayout(width, height, layout, scale, error);
}

bool ImportRgbaSheet(const uint8_t* rgba, int width, int height, const SheetImport& import, TilePictures& tiles,
                     std::string& note, std::string& error) {
  return ImportSamples(rgba, width, height, import, tiles, note, error);
}

bool ImportRgbaSheet(const uint16_t* rgba, int width, int height, const SheetImport& import, TilePictures& tiles,
                     std::string& note, std::string& error) {
  return ImportSamples(rgba, width, height, import, tiles, note, error);
}
