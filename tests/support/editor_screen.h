#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_state.h"
#include "machine/machine.h"
#include "support/editor_places.h"

// Every pixel of the twelve slots, slot 1 first, each row by row.
inline std::vector<uint8_t> SlotsShown() {
  const platform::Graphics& g = platform::CurrentMachine().graphics();
  std::vector<uint8_t> pixels;
  for (int k = 1; k <= kSlotCount; ++k) {
    for (int16_t y = 0; y < kGridSize; ++y) {
      for (int16_t x = 0; x < kGridSize; ++x) pixels.push_back(g.Pixel(Slots[k].x1 + x, Slots[k].y1 + y));
    }
  }
  return pixels;
}

// The grid shows exactly the current slot, cell for pixel and on screen.
inline void ExpectGridMatchesSlot() {
  const platform::Graphics& g = platform::CurrentMachine().graphics();
  const Region& slot = Slots[CurrentSlot];
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      const uint8_t colour = GridCells[i][j].colour;
      ASSERT_EQ(colour, g.Pixel(static_cast<int16_t>(slot.x1 + j), static_cast<int16_t>(slot.y1 + i)))
          << "slot pixel of cell " << i << "," << j;
      ASSERT_EQ(colour, g.Pixel(GridCellX(j), GridCellY(i))) << "interior of cell " << i << "," << j;
    }
  }
}
