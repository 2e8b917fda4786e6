#pragma once

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "platform/machine.h"

// Where a user points to reach the editor's cells.
inline int16_t GridCellX(int column) { return static_cast<int16_t>(25 + 17 * column + 8); }
inline int16_t GridCellY(int row) { return static_cast<int16_t>(25 + 15 * row + 7); }
inline int16_t PaletteCellX(int column) { return static_cast<int16_t>(440 + 20 * column + 10); }
inline int16_t PaletteCellY(int row) { return static_cast<int16_t>(150 + 18 * row + 9); }
inline int16_t SlotX(int k) { return static_cast<int16_t>(500 + 45 * ((k - 1) / 6) + 10); }
inline int16_t SlotY(int k) { return static_cast<int16_t>(300 + 24 * ((k - 1) % 6) + 10); }

// The tool buttons in their order on the bar; with the shipped 20 x 20
// sprites their middles lie 38 pixels apart from x 69, on y 400.
enum class Tool { Quit, Load, Clear, Fill, Move, Save };
inline int16_t ToolX(Tool tool) { return static_cast<int16_t>(69 + 38 * static_cast<int>(tool)); }
constexpr int16_t kToolY = 400;

// The grid shows exactly the current slot, cell for pixel and on screen.
inline void ExpectGridMatchesSlot() {
  const platform::Graphics& g = platform::CurrentMachine().graphics();
  const Region& slot = Slots[CurrentSlot];
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      const uint8_t colour = GridCells[i][j].colour;
      ASSERT_EQ(colour, g.Pixel(slot.x1 + j, slot.y1 + i)) << "slot pixel of cell " << i << "," << j;
      ASSERT_EQ(colour, g.Pixel(GridCellX(j), GridCellY(i))) << "interior of cell " << i << "," << j;
    }
  }
}
