#pragma once

#include <cstdint>

// The twelve tile slots, two columns of six at true size: the tiles' only
// storage. The current slot has a mark on each side.

// Draws the panel and twelve white slots from (x, y) and makes slot 1
// current with its marks.
void DrawSlotPanel(int16_t x, int16_t y);
// Both marks beside slot k; does not touch the pointer.
void DrawMarks(uint8_t k);
// Makes slot k current: the marks move and the grid shows tile k.
void SelectSlot(uint8_t k);
// Overwrites slot k with the current tile, once the buttons are up; the
// current slot, the marks and the grid stay.
void CopyTileTo(uint8_t k);
