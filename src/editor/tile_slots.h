#pragma once

#include <cstdint>

#include "editor/editor_state.h"

// The twelve tile slots, two columns of six at true size: the tiles' only
// storage. The current slot has a mark on each side.

// Where the editor puts the slots: slot 1's corner, and the pitch of the
// two columns (slots 1..6 on the left, from the top, 7..12 on the right)
// and of their rows. A slot is a tile at true size, kGridSize square.
constexpr int16_t kSlotsLeft = 500;
constexpr int16_t kSlotsTop = 300;
constexpr int16_t kSlotColumnPitch = 45;
constexpr int16_t kSlotRowPitch = 24;
constexpr uint8_t kSlotsPerColumn = kSlotCount / 2;

// Slot k's top-left corner where the editor puts the slots.
constexpr int16_t SlotLeft(uint8_t k) {
  return static_cast<int16_t>(kSlotsLeft + kSlotColumnPitch * ((k - 1) / kSlotsPerColumn));
}
constexpr int16_t SlotTop(uint8_t k) {
  return static_cast<int16_t>(kSlotsTop + kSlotRowPitch * ((k - 1) % kSlotsPerColumn));
}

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
