#pragma once

#include <cstdint>

#include "editor/editor_state.h"

// The 4 x 4 palette and the colour indicator, a mouse seen from above whose
// two buttons show the colours the two mouse buttons paint with.

// Where the editor puts the palette: its first cell's corner and the cell
// pitch. The right and bottom border lines belong to no cell.
constexpr int16_t kPaletteLeft = 440;
constexpr int16_t kPaletteTop = 150;
constexpr int16_t kPaletteCellWidth = 20;
constexpr int16_t kPaletteCellHeight = 18;
constexpr int16_t kPaletteRight = kPaletteLeft + kPaletteSize * kPaletteCellWidth;
constexpr int16_t kPaletteBottom = kPaletteTop + kPaletteSize * kPaletteCellHeight;

// Where the editor puts the colour indicator: its panel's corner. From that
// corner, the two fields on the mouse's buttons that show the left and the
// right colour.
constexpr int16_t kIndicatorLeft = 550;
constexpr int16_t kIndicatorTop = 135;
constexpr int16_t kLeftColourField = 17;
constexpr int16_t kRightColourField = 34;
constexpr int16_t kColourFieldTop = 35;
constexpr int16_t kColourFieldWidth = 10;
constexpr int16_t kColourFieldHeight = 19;

void BuildPalette(int16_t x, int16_t y);
[[nodiscard]] bool PaletteHit(uint8_t& row, uint8_t& column);
// which 1 sets the left colour, anything else the right one.
void PickColour(uint8_t row, uint8_t column, uint8_t which);
// The left colour becomes the colour of grid cell row, column; the
// indicator is drawn again only when that changes it.
void PickGridColour(uint8_t row, uint8_t column);
void DrawColourIndicator(int16_t x, int16_t y);
void RefreshIndicatorColours(int16_t x, int16_t y);
