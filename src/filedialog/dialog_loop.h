#pragma once

#include <cstdint>
#include <string>

#include "screen/counted_text.h"

// The life of the open file dialog. Every pass with the left button alone
// acts on what lies under the pointer; nothing waits for the button to come
// up. A held arrow steps at a person's pace: once at the press, then after
// a pause at a steady rate (ArrowRepeat). All operations take the x, y, rows
// and columns the dialog was opened with.

// Which part of a scroll bar a click is on.
enum class HitKind : uint8_t { MaxButton, MinButton, Thumb };

// Runs until a file is clicked (its full path, and in host the host name
// its listing gave it) or the close button (the empty text).
Text DialogLoop(int16_t x, int16_t y, uint8_t rows, uint8_t columns, const Text& mask, std::string& host);

// The first bar part under the pointer among the columns that show entries.
[[nodiscard]] bool FindColumnBarHit(uint8_t columns, uint8_t& column, HitKind& kind);
void ScrollColumn(int16_t x, int16_t y, uint8_t rows, uint8_t column, HitKind kind);
[[nodiscard]] bool FindHBarHit(HitKind& kind);
// Moves the row of columns along the path: one level deeper, one
// shallower, or to wherever HBar's thumb is dragged.
void ShiftColumns(int16_t x, int16_t y, uint8_t rows, uint8_t columns, HitKind kind);
void ShiftDeeper(int16_t x, int16_t y, uint8_t rows, uint8_t columns);
void ShiftShallower(int16_t x, int16_t y, uint8_t rows, uint8_t columns);
void DragHBarThumb(int16_t x, int16_t y, uint8_t rows, uint8_t columns);
// The listed entry under the pointer, if any.
[[nodiscard]] bool FindClickedEntry(int16_t x, uint8_t& entry, uint8_t& column);
// Lists the directory entry clicked in column and shows it in the column to
// its right, shifting the columns first when it was the last one. Every
// level below the clicked one is forgotten.
void OpenDirectory(int16_t x, int16_t y, uint8_t rows, uint8_t columns, uint8_t column, const Text& entry,
                   const Text& mask);
// Opens a directory entry or chooses a file entry (true, with its path and
// the host name its listing gave it).
[[nodiscard]] bool ActivateEntry(int16_t x, int16_t y, uint8_t rows, uint8_t columns, uint8_t entry, uint8_t column,
                                 const Text& mask, Text& path, std::string& host);
