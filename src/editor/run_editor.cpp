#include "editor/run_editor.h"

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "editor/palette.h"
#include "mouse/mouse_state.h"
#include "screen/graph.h"
#include "screen/panels.h"

namespace {

// Slot k stands in column (k - 1) div 6 and row (k - 1) mod 6 of the panel.
void PlaceSlots(int16_t x, int16_t y) {
  for (int k = 1; k <= kSlotCount; ++k) {
    const int16_t x1 = x + 45 * ((k - 1) / 6);
    const int16_t y1 = y + 24 * ((k - 1) % 6);
    Slots[k].Init(x1, y1, x1 + 19, y1 + 19);
  }
  CurrentSlot = 1;
}

void LeftButtonPass() {
  uint8_t row = 0, column = 0;
  if (GridHit(row, column)) {
    PaintIfDifferent(row, column, LeftColour);
  } else if (PaletteHit(row, column)) {
    PickColour(row, column, 1);
  }
}

void RightButtonPass() {
  uint8_t row = 0, column = 0;
  if (GridHit(row, column)) {
    PaintIfDifferent(row, column, RightColour);
  } else if (PaletteHit(row, column)) {
    PickColour(row, column, 2);
  }
}

void CommandLoop() {
  do {
    MouseRead();
    switch (ButtonCode()) {
      case 1: LeftButtonPass(); break;
      case 2: RightButtonPass(); break;
      default: break;
    }
  } while (!QuitRequested);
}

}  // namespace

void RunEditor() {
  QuitRequested = false;
  StartGraphics();
  ClearScreen();
  CurrentFileName = "NO_NAME";
  PlaceSlots(500, 300);
  BuildGrid(25, 25, 17, 15);
  BuildPalette(440, 150);
  DrawColourIndicator(550, 135);
  MouseReset();
  MouseShow();
  CommandLoop();
  CloseGraph();
}
