#include "formats/sheet_import.h"

#include <cstdio>

#include "tilefile/tile_file_format.h"
#include "formats/sheet_pixels.h"
#include "machine/rgb_image.h"

namespace {

// What taking the nearest colours changed, as the user is told.
std::string DescribeNearest(const NearestReport& report) {
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.1f", report.largestDistance);
  return std::to_string(report.changed) + " pixels changed to the nearest of the 16 colours, the largest distance " +
         distance;
}

}  // namespace

bool PlaceSheet(int width, int height, const SheetImport& import, SheetLayout& layout, std::string& error) {
  int scale = 1;
  if (import.layout) {
    layout = *import.layout;
    return FindSheetScale(width, height, layout, scale, error);
  }
  return FindSheetLayout(width, height, layout, scale, error);
}


bool ImportRgbaSheet(const uint8_t* rgba, int width, int height, const SheetImport& import, TilePictures& tiles,
                     std::string& note, std::string& error) {
  SheetLayout layout;
  if (!PlaceSheet(width, height, import, layout, error)) return false;
  if (!CheckPictureSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), error)) return false;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (!import.nearest) {
    platform::IndexedImage sheet;
    note.clear();
    return ReadRgbaPicture(rgba, width, height, sheet, error, kEmptyColour) && SplitSheet(sheet, layout, tiles, error);
  }
  platform::RgbImage picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(3 * count);
  for (size_t i = 0; i < count; ++i) {
    for (size_t s = 0; s < 3; ++s) picture.rgb[3 * i + s] = OverWhite(rgba[4 * i + s], rgba[4 * i + 3]);
  }
  NearestReport report;
  if (!SplitSheetNearest(picture, layout, tiles, report, error)) return false;
  note = DescribeNearest(report);
  return true;
}
