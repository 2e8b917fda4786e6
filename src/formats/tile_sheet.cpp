#include "formats/tile_sheet.h"

#include <algorithm>

namespace {

constexpr int kMaxSheetScale = 64;
constexpr int kMaxSheetPadding = 255;
constexpr SheetLayout kLayouts[] = {SheetLayout::kSlots, SheetLayout::kStrip, SheetLayout::kGrid};



// The column and row of tile index 0..11 on the sheet.
void TileCell(SheetLayout layout, int index, int& column, int& row) {
  Grid grid = TileGrid(layout);
  if (layout == SheetLayout::kSlots) {
    column = index / grid.rows;
    row = index % grid.rows;
  } else {
    column = index % grid.columns;
    row = index / grid.columns;
  }
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string Point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

Grid TileGrid(SheetLayout layout) {
  switch (layout) {
    case SheetLayout::kSlots:
      return {2, 6};
    case SheetLayout::kStrip:
      return {12, 1};
    case SheetLayout::kGrid:
      return {4, 3};
  }
  return {12, 1};
}

SheetRect TileFrame(SheetLayout layout, int scale, const SheetPadding& padding, int index) {
  int column, row;
  TileCell(layout, index, column, row);
  const int side = kTileSide * scale;
  const int step = side + padding.spacing + 2 * padding.extrude;
  const int edge = padding.margin + padding.extrude;
  return {edge + column * step, edge + row * step, side, side};
}

SheetRect SheetArea(SheetLayout layout, int scale, const SheetPadding& padding) {
  const Grid grid = TileGrid(layout);
  const int side = kTileSide * scale;
  const int edge = 2 * (padding.margin + padding.extrude);
  const int between = padding.spacing + 2 * padding.extrude;
  return {0, 0, edge + grid.columns * side + (grid.columns - 1) * between,
          edge + grid.rows * side + (grid.rows - 1) * between};
}

const char kSheetPaddingRule[] = "takes a whole number of sheet pixels from 0 to 255";

bool ParseSheetPadding(const std::string& text, int& pixels) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  pixels = std::stoi(text);
  return pixels <= kMaxSheetPadding;
}

const char kSheetScaleRule[] = "--scale takes a whole number from 1 to 64";

bool ParseSheetScale(const std::string& text, int& scale) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  scale = std::stoi(text);
  return scale >= 1 && scale <= kMaxSheetScale;
}

bool ParseSheetLayout(const std::string& name, SheetLayout& layout) {
  for (SheetLayout candidate : kLayouts) {
    if (name == SheetLayoutName(candidate)) {
      layout = candidate;
      return true;
    }
  }
  return false;
}

const char* SheetLayoutName(SheetLayout layout) {
  switch (layout) {
    case SheetLayout::kSlots:
      return "slots";
    case SheetLayout::kStrip:
      return "strip";
    case SheetLayout::kGrid:
      return "grid";
  }
  return "";
}

platform::IndexedImage MakeSheet(const TilePictures& tiles, SheetLayout layout, int scale,
                                 const SheetPadding& padding) {
  const SheetRect area = SheetArea(layout, scale, padding);
  platform::IndexedImage sheet;
  sheet.width = area.w;
  sheet.height = area.h;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), kEmptyColour);
  const int side = kTileSide * scale;
  const int e = padding.extrude;
  for (int index = 0; index < kTileFileCount; ++index) {
    const SheetRect frame = TileFrame(layout, scale, padding, index);
    const platform::IndexedImage& tile = tiles[static_cast<size_t>(index)];
    // The extruded edge takes the colour of the tile's nearest pixel.
    for (int y = -e; y < side + e; ++y) {
      const int ty = std::clamp(y, 0, side - 1) / scale;
      for (int x = -e; x < side + e; ++x) {
        const int tx = std::clamp(x, 0, side - 1) / scale;
        sheet.pixels[sheet.At(frame.x + x, frame.y + y)] = tile.pixels[tile.At(tx, ty)];
      }
    }
  }
  return sheet;
}

platform::ErrorOr<int> FindSheetScale(int width, int height, SheetLayout layout) {
  Grid grid = TileGrid(layout);
  int baseWidth = grid.columns * kTileSide;
  int baseHeight = grid.rows * kTileSide;
  int found = width / baseWidth;
  if (found < 1 || width != baseWidth * found || height != baseHeight * found) {
    return platform::Error::NotUnderstood("the picture is " + Size(width, height) + " pixels; the " +
                                          SheetLayoutName(layout) + " layout needs " + Size(baseWidth, baseHeight) +
                                          " or a whole multiple of it, such as " + Size(2 * baseWidth, 2 * baseHeight));
  }
  return found;
}

// The layouts' shapes differ (1:3, 12:1, 4:3), so at most one fits a size.
platform::ErrorOr<SheetPlace> FindSheetLayout(int width, int height) {
  std::string nearest;
  for (SheetLayout candidate : kLayouts) {
    if (const platform::ErrorOr<int> scale = FindSheetScale(width, height, candidate); scale.Ok()) {
      return SheetPlace{candidate, scale.Value()};
    }
    Grid grid = TileGrid(candidate);
    int baseWidth = grid.columns * kTileSide;
    int near = std::max(1, (width + baseWidth / 2) / baseWidth);
    nearest += std::string(nearest.empty() ? "" : ", ") + Size(baseWidth * near, grid.rows * kTileSide * near) +
               " (" + SheetLayoutName(candidate) + ")";
  }
  return platform::Error::NotUnderstood("the picture is " + Size(width, height) +
                                        " pixels, which is no layout at a whole scale; the nearest sizes that would "
                                        "work: " +
                                        nearest);
}

platform::ErrorOr<TilePictures> SplitSheet(const platform::IndexedImage& sheet, SheetLayout layout) {
  const int scale = TRY(FindSheetScale(sheet.width, sheet.height, layout));
  // Every pixel of a block must repeat the block's top-left one, so that
  // nothing drawn on the sheet is silently dropped.
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      int left = x - x % scale;
      int top = y - y % scale;
      if (sheet.pixels[sheet.At(x, y)] != sheet.pixels[sheet.At(left, top)]) {
        return platform::Error::NotUnderstood("at scale " + std::to_string(scale) + " pixel " + Point(x, y) +
                                              " differs from pixel " + Point(left, top) + ", the first of its " +
                                              Size(scale, scale) + " block");
      }
    }
  }
  TilePictures split;
  for (int index = 0; index < kTileFileCount; ++index) {
    int column, row;
    TileCell(layout, index, column, row);
    platform::IndexedImage& tile = split[static_cast<size_t>(index)];
    tile.width = kTileSide;
    tile.height = kTileSide;
    for (int y = 0; y < kTileSide; ++y) {
      for (int x = 0; x < kTileSide; ++x) {
        tile.pixels.push_back(sheet.pixels[sheet.At((column * kTileSide + x) * scale, (row * kTileSide + y) * scale)]);
      }
    }
  }
  return split;
}
