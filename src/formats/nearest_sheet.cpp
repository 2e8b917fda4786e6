#include "formats/nearest_sheet.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "machine/ega_palette.h"

namespace {

int SquaredDistance(const uint8_t* rgb, platform::Rgb colour) {
  const int r = rgb[0] - colour.r, g = rgb[1] - colour.g, b = rgb[2] - colour.b;
  return r * r + g * g + b * b;
}

uint8_t NearestColour(const uint8_t* rgb) {
  uint8_t nearest = 0;
  for (uint8_t c = 1; c < platform::kEgaPalette.size(); ++c) {
    if (SquaredDistance(rgb, platform::kEgaPalette[c]) < SquaredDistance(rgb, platform::kEgaPalette[nearest])) {
      nearest = c;
    }
  }
  return nearest;
}

}  // namespace

bool SplitSheetNearest(const platform::RgbImage& picture, SheetLayout layout, TilePictures& tiles,
                       NearestReport& report, std::string& error) {
  int scale = 1;
  if (!FindSheetScale(picture.width, picture.height, layout, scale, error)) return false;
  const auto at = [&](int x, int y) {
    return &picture.rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x))];
  };
  platform::IndexedImage sheet;
  sheet.width = picture.width;
  sheet.height = picture.height;
  sheet.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  NearestReport found;
  int largest = 0;
  for (int top = 0; top < picture.height; top += scale) {
    for (int left = 0; left < picture.width; left += scale) {
      std::array<int, platform::kEgaPalette.size()> votes{};
      for (int y = top; y < top + scale; ++y) {
        for (int x = left; x < left + scale; ++x) ++votes[NearestColour(at(x, y))];
      }
      uint8_t colour = NearestColour(at(left + scale / 2, top + scale / 2));
      for (uint8_t c = 0; c < votes.size(); ++c) {
        if (votes[c] > votes[colour]) colour = c;
      }
      for (int y = top; y < top + scale; ++y) {
        for (int x = left; x < left + scale; ++x) {
          sheet.pixels[static_cast<size_t>(y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x)] = colour;
          const int distance = SquaredDistance(at(x, y), platform::kEgaPalette[colour]);
          found.changed += distance != 0;
          if (distance > largest) largest = distance;
        }
      }
    }
  }
  found.largestDistance = std::sqrt(static_cast<double>(largest));
  if (!SplitSheet(sheet, layout, tiles, error)) return false;
  report = found;
  return true;
}
