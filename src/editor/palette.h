#pragma once

#include <cstdint>

// The 4 x 4 palette and the colour indicator, a mouse seen from above whose
// two buttons show the colours the two mouse buttons paint with.

void BuildPalette(int16_t x, int16_t y);
bool PaletteHit(uint8_t& row, uint8_t& column);
// which 1 sets the left colour, anything else the right one.
void PickColour(uint8_t row, uint8_t column, uint8_t which);
void DrawColourIndicator(int16_t x, int16_t y);
void RefreshIndicatorColours(int16_t x, int16_t y);
