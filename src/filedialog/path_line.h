#pragma once

#include <cstdint>

#include "screen/counted_text.h"

// The line at the top of the file dialog: a directory and the mask searched
// in it, e.g. "C:\TILES\*.col".

// What follows the directory dir on the line: the mask, with a "\" before it
// unless dir already ends in one (the root, "C:\").
Text PathTail(const Text& dir, const Text& mask);
void ClearPathLine(int16_t x, int16_t y, uint8_t columns);
// Writes dir and tail, within 140 * columns - 16 pixels. A directory too
// wide for that shows its last characters behind a "<", without the tail;
// a tail that does not fit is cut at the limit.
void DrawPathLine(int16_t x, int16_t y, uint8_t columns, const Text& dir, const Text& tail);
// Shows the deepest open level's path and the mask.
void UpdatePathLine(int16_t x, int16_t y, uint8_t columns, const Text& mask);
