#include "formats/nearest_sheet.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "machine/ega_palette.h"

namespace {

using Votes = std::array<int, platform::kEgaPalette.size()>;

// A picture's pixels laid over white, at the depth of its samples.
template <typename Sample>
class OverWhitePixels {
 public:
  static constexpr int64_t kMax = std::numeric_limits<Sample>::max();
  // An 8-bit value v stands as v * 257 in 16 bits.
  static constexpr int64_t kStep = kMax / 0xFF;

  OverWhitePixels(const Sample* rgba, int width) : rgba_(rgba), width_(width) {}

  void At(int x, int y, int64_t rgb[3]) const {
    const Sample* pixel = &rgba_[4 * (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x))];
    const int64_t alpha = pixel[3];
    for (int s = 0; s < 3; ++s) rgb[s] = (pixel[s] * alpha + kMax * (kMax - alpha) + kMax / 2) / kMax;
  }

  static int64_t SquaredDistance(const int64_t rgb[3], platform::Rgb colour) {
    const int64_t r = rgb[0] - colour.r * kStep, g = rgb[1] - colour.g * kStep, b = rgb[2] - colour.b * kStep;
    return r * r + g * g + b * b;
  }

  uint8_t Nearest(int x, int y) const {
    int64_t rgb[3];
    At(x, y, rgb);
    uint8_t nearest = 0;
    for (uint8_t c = 1; c < platform::kEgaPalette.size(); ++c) {
      if (SquaredDistance(rgb, platform::kEgaPalette[c]) < SquaredDistance(rgb, platform::kEgaPalette[nearest])) {
        nearest = c;
      }
    }
    return nearest;
  }

 private:
  const Sample* rgba_;
  int width_;
};

// The colour with the most inner votes; a tie goes to the one with the most
// votes in the whole block, then to the lower colour number.
uint8_t Decide(const Votes& inner, const Votes& block) {
  uint8_t colour = 0;
  for (uint8_t c = 1; c < inner.size(); ++c) {
    if (inner[c] > inner[colour] || (inner[c] == inner[colour] && block[c] > block[colour])) colour = c;
  }
  return colour;
}

template <typename Sample>
platform::ErrorOr<NearestSheet> SplitNearest(const Sample* rgba, int width, int height, SheetLayout layout) {
  const int scale = TRY(FindSheetScale(width, height, layout));
  const OverWhitePixels<Sample> pixels(rgba, width);
  platform::IndexedImage sheet;
  sheet.width = width;
  sheet.height = height;
  sheet.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const int innerFrom = (scale - 1) / 2, innerTo = scale / 2;  // the centre, or the 2 x 2 square round it
  NearestReport found;
  int64_t largest = 0;
  for (int top = 0; top < height; top += scale) {
    for (int left = 0; left < width; left += scale) {
      Votes inner{}, block{};
      for (int y = 0; y < scale; ++y) {
        for (int x = 0; x < scale; ++x) {
          const uint8_t colour = pixels.Nearest(left + x, top + y);
          ++block[colour];
          if (x >= innerFrom && x <= innerTo && y >= innerFrom && y <= innerTo) ++inner[colour];
        }
      }
      const uint8_t colour = Decide(inner, block);
      found.weakBlocks += 2 * block[colour] <= scale * scale;
      for (int y = top; y < top + scale; ++y) {
        for (int x = left; x < left + scale; ++x) {
          sheet.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = colour;
          int64_t rgb[3];
          pixels.At(x, y, rgb);
          const int64_t distance = OverWhitePixels<Sample>::SquaredDistance(rgb, platform::kEgaPalette[colour]);
          found.changed += distance != 0;
          if (distance > largest) largest = distance;
        }
      }
    }
  }
  found.largestDistance =
      std::sqrt(static_cast<double>(largest)) / static_cast<double>(OverWhitePixels<Sample>::kStep);
  return NearestSheet{TRY(SplitSheet(sheet, layout)), found};
}

}  // namespace

platform::ErrorOr<NearestSheet> SplitSheetNearest(const uint8_t* rgba, int width, int height, SheetLayout layout) {
  return SplitNearest(rgba, width, height, layout);
}

platform::ErrorOr<NearestSheet> SplitSheetNearest(const uint16_t* rgba, int width, int height, SheetLayout layout) {
  return SplitNearest(rgba, width, height, layout);
}
