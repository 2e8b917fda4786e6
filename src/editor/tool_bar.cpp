#include "editor/tool_bar.h"

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "mouse/mouse_state.h"
#include "screen/panels.h"
#include "tilefile/tile_file_format.h"

namespace {

constexpr uint16_t kClickHoldMs = 75;

// Builds the button at x and gives the x of the next one.
int16_t PlaceButton(IconButton& button, int16_t x, uint8_t padY, const char* fileName) {
  button.Init(x, kToolBarTop, 2, padY, fileName);
  return static_cast<int16_t>(button.x2 + kToolGap);
}

}  // namespace

void BuildToolBar() {
  MarkSprite.Load("MARK.SPR");
  DrawPanel(30, 370, 330, 80, 2, 2);
  int16_t x = kFirstToolLeft;
  x = PlaceButton(QuitButton, x, 2, "QUIT.SPR");
  x = PlaceButton(LoadButton, x, 3, "LOAD.SPR");
  x = PlaceButton(ClearButton, x, 2, "CLEAR.SPR");
  x = PlaceButton(FillButton, x, 2, "FILL.SPR");
  x = PlaceButton(MoveButton, x, 3, "MOVE.SPR");
  PlaceButton(SaveButton, x, 4, "SAVE.SPR");
  CurrentFileName = kUnnamedSet;
}

void QuitCommand() {
  MouseHideIfShown();
  QuitButton.Click(0, kClickHoldMs);
  MouseShowIfHidden();
  QuitRequested = true;
}

// Does not wait for the release: held down, every pass of the command loop
// clears again.
void ClearGrid() {
  MouseHide();
  ClearButton.Click(0, kClickHoldMs);  // leaves the pointer shown
  MouseHide();
  for (uint8_t i = 0; i < kGridSize; ++i) {
    for (uint8_t j = 0; j < kGridSize; ++j) {
      GridCells[i][j].colour = kEmptyColour;
      PaintCell(i, j, kEmptyColour);
    }
  }
  MouseShow();
}
