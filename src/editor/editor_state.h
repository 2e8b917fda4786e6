#pragma once

#include <cstdint>
#include <string>

#include "controls/icon_button.h"
#include "controls/sprite.h"
#include "mouse/region.h"
#include "screen/counted_text.h"

// A cell of the edit grid or of the palette: its rectangle and its colour.
struct ColourCell : Region {
  uint8_t colour = 15;
};

constexpr int kGridSize = 20;
constexpr int kPaletteSize = 4;
constexpr int kSlotCount = 12;

// The editor's state, one instance for the whole run. The tiles themselves
// live on the screen: each is the 20 x 20 pixel area of its slot, and the
// grid is a magnified copy of the current slot.
extern ColourCell GridCells[kGridSize][kGridSize];
extern ColourCell PaletteCells[kPaletteSize][kPaletteSize];
extern Region Slots[kSlotCount + 1];  // numbered 1..12; entry 0 unused
extern uint8_t CurrentSlot;
extern uint8_t LeftColour;
extern uint8_t RightColour;
extern bool QuitRequested;
extern Text CurrentFileName;
// CurrentFileName while the set has no name: neither loaded, saved nor
// given one.
constexpr const char* kUnnamedSet = "NO_NAME";
// The host path of the set's own file, the one it was loaded from or last
// saved to, as the listing named it then; empty when the set has none or
// the host could not name it. A DOS alias in CurrentFileName may come to
// stand for another file; this path stays the set's.
extern std::string CurrentFileHost;

// The tool bar, and the sprite that marks the current slot.
extern IconButton QuitButton;
extern IconButton LoadButton;
extern IconButton ClearButton;
extern IconButton FillButton;
extern IconButton MoveButton;
extern IconButton SaveButton;
extern Sprite MarkSprite;

// Start-up of the editor's state: everything as before the first run.
void StartEditorState();
// Every layer of the editor started, its own last, as a fresh run finds them.
void StartEditorLayer();
