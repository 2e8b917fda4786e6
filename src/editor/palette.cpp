#include "editor/palette.h"

#include "editor/editor_state.h"
#include "mouse/mouse_state.h"
#include "screen/graph.h"
#include "screen/panels.h"

namespace {
constexpr uint8_t kPaletteColours[kPaletteSize][kPaletteSize] = {
    {14, 10, 11, 15},
    {2, 9, 7, 12},
    {1, 8, 4, 13},
    {0, 6, 5, 3},
};
}  // namespace

void BuildPalette(int16_t x, int16_t y) {
  for (int i = 0; i < kPaletteSize; ++i) {
    for (int j = 0; j < kPaletteSize; ++j) PaletteCells[i][j].colour = kPaletteColours[i][j];
  }
  DrawPanel(x - 10, y - 10, 100, 92, 2, 2);
  for (int i = 0; i < kPaletteSize; ++i) {
    for (int j = 0; j < kPaletteSize; ++j) {
      ColourCell& cell = PaletteCells[i][j];
      const int16_t x1 = static_cast<int16_t>(x + kPaletteCellWidth * j);
      const int16_t y1 = static_cast<int16_t>(y + kPaletteCellHeight * i);
      cell.Init(x1, y1, x1 + kPaletteCellWidth, y1 + kPaletteCellHeight);
      cell.Outline(0);
      SetFillStyle(kSolidFill, cell.colour);
      Bar(x1 + 1, y1 + 1, x1 + kPaletteCellWidth - 1, y1 + kPaletteCellHeight - 1);
    }
  }
  LeftColour = 0;
  RightColour = 15;
}

bool PaletteHit(uint8_t& row, uint8_t& column) {
  const uint16_t px = MouseState.X;
  const uint16_t py = MouseState.Y;
  if (px < kPaletteLeft || px >= kPaletteRight || py < kPaletteTop || py >= kPaletteBottom) return false;
  column = static_cast<uint8_t>((px - kPaletteLeft) / kPaletteCellWidth);
  row = static_cast<uint8_t>((py - kPaletteTop) / kPaletteCellHeight);
  return true;
}

void PickColour(uint8_t row, uint8_t column, uint8_t which) {
  if (which == 1) {
    LeftColour = PaletteCells[row][column].colour;
  } else {
    RightColour = PaletteCells[row][column].colour;
  }
  RefreshIndicatorColours(kIndicatorLeft, kIndicatorTop);
}

void PickGridColour(uint8_t row, uint8_t column) {
  if (LeftColour == GridCells[row][column].colour) return;
  LeftColour = GridCells[row][column].colour;
  RefreshIndicatorColours(kIndicatorLeft, kIndicatorTop);
}

void DrawColourIndicator(int16_t x, int16_t y) {
  DrawPanel(x, y, 60, 100, 2, 2);
  SetColor(0);
  Rectangle(x + 10, y + 28, x + 50, y + 90);
  // Rounded corners of the body.
  PutPixel(x + 10, y + 28, ControlBackground);
  PutPixel(x + 50, y + 28, ControlBackground);
  PutPixel(x + 50, y + 90, ControlBackground);
  PutPixel(x + 10, y + 90, ControlBackground);
  Line(x + 28, y + 10, x + 28, y + 21);
  Line(x + 32, y + 10, x + 32, y + 21);
  Line(x + 26, y + 22, x + 34, y + 22);
  Line(x + 26, y + 24, x + 34, y + 24);
  Line(x + 26, y + 26, x + 34, y + 26);
  Rectangle(x + 16, y + 34, x + 27, y + 54);
  Rectangle(x + 33, y + 34, x + 44, y + 54);
  RefreshIndicatorColours(x, y);
  Line(x + 10, y + 60, x + 50, y + 60);
}

void RefreshIndicatorColours(int16_t x, int16_t y) {
  const int16_t top = y + kColourFieldTop;
  const int16_t bottom = top + kColourFieldHeight - 1;
  SetFillStyle(kSolidFill, LeftColour);
  Bar(x + kLeftColourField, top, x + kLeftColourField + kColourFieldWidth - 1, bottom);
  SetFillStyle(kSolidFill, RightColour);
  Bar(x + kRightColourField, top, x + kRightColourField + kColourFieldWidth - 1, bottom);
}
