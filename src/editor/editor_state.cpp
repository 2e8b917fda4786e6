#include "editor/editor_state.h"

ColourCell GridCells[kGridSize][kGridSize];
ColourCell PaletteCells[kPaletteSize][kPaletteSize];
Region Slots[kSlotCount + 1];
uint8_t CurrentSlot = 1;
uint8_t LeftColour = 0;
uint8_t RightColour = 15;
bool QuitRequested = false;
Text CurrentFileName;
IconButton QuitButton;
IconButton LoadButton;
IconButton ClearButton;
IconButton FillButton;
IconButton MoveButton;
IconButton SaveButton;
Sprite MarkSprite;
