#include "editor/editor_state.h"

#include "editor/edit_history.h"
#include "editor/tile_preview.h"
#include "filedialog/file_dialog.h"

ColourCell GridCells[kGridSize][kGridSize];
ColourCell PaletteCells[kPaletteSize][kPaletteSize];
Region Slots[kSlotCount + 1];
uint8_t CurrentSlot = 1;
uint8_t LeftColour = 0;
uint8_t RightColour = 15;
bool QuitRequested = false;
Text CurrentFileName;
std::string CurrentFileHost;
IconButton QuitButton;
IconButton LoadButton;
IconButton ClearButton;
IconButton FillButton;
IconButton MoveButton;
IconButton SaveButton;
Sprite MarkSprite;

void StartEditorLayer() {
  StartDialogLayer();
  StartEditorState();
}

void StartEditorState() {
  for (auto& row : GridCells) {
    for (ColourCell& cell : row) cell = ColourCell();
  }
  for (auto& row : PaletteCells) {
    for (ColourCell& cell : row) cell = ColourCell();
  }
  for (Region& slot : Slots) slot = Region();
  CurrentSlot = 1;
  LeftColour = 0;
  RightColour = 15;
  QuitRequested = false;
  CurrentFileName = Text();
  CurrentFileHost.clear();
  for (IconButton* button : {&QuitButton, &LoadButton, &ClearButton, &FillButton, &MoveButton, &SaveButton}) {
    *button = IconButton();
  }
  MarkSprite = Sprite();
  History = UndoHistory();
  StartPreview();
}
