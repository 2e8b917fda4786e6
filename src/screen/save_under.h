#pragma once

#include <cstdint>
#include <string>

// The screen areas under the open modal windows, innermost on top. Entries
// are numbered 1..15; entry 0 is unused.
constexpr uint8_t kSaveEntries = 15;

extern uint8_t SaveTop;  // the next free entry: 1 when the stack is empty
extern int16_t SaveX[kSaveEntries + 1];
extern int16_t SaveY[kSaveEntries + 1];
extern uint32_t SaveSize[kSaveEntries + 1];
// Each entry's image is one record of the area, or, for an area whose record
// would not fit its 16-bit size, bands of whole rows, each a record, one
// after the other from the top.
extern void* SaveImage[kSaveEntries + 1];

// Start-up of the screen and windows layer: empties the stack.
void StartScreenWindows();

// Captures the area x1,y1..x2,y2 (and, for a captioned window, the five rows
// above it where the caption stands) on the heap and clears it to light
// grey. With all entries in use it refuses: nothing is saved or drawn, and
// the matching RestoreUnder does nothing. Callers hide the pointer first.
void SaveUnder(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& caption);
// Puts the top entry's pixels back and frees them; nothing on an empty stack.
void RestoreUnder();
