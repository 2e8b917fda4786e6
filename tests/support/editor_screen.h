#pragma once

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "platform/machine.h"
#include "support/editor_places.h"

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
