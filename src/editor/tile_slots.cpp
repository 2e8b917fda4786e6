#include "editor/tile_slots.h"

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/grid.h"
#include "tilefile/tile_file_format.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/colours.h"
#include "screen/graph.h"
#include "screen/panels.h"

namespace {

// Three grey columns between each mark and the slot, whatever the mark's
// width; the right mark is the left one mirrored.
int16_t LeftMarkX(const Region& slot) { return static_cast<int16_t>(slot.x1 - MarkSprite.lastColumn - 4); }
int16_t RightMarkX(const Region& slot) { return static_cast<int16_t>(slot.x2 + 4); }
int16_t MarkY(const Region& slot) { return static_cast<int16_t>(slot.y1 + 2); }

}  // namespace

void DrawSlotPanel(int16_t x, int16_t y) {
  CurrentSlot = 1;
  DrawPanel(x - 25, y - 15, 115, 170, 2, 2);
  SetFillStyle(kSolidFill, kWhite);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < kSlotsPerColumn; ++j) {
      const int16_t x1 = static_cast<int16_t>(x + kSlotColumnPitch * i);
      const int16_t y1 = static_cast<int16_t>(y + kSlotRowPitch * j);
      Bar(x1, y1, x1 + kGridSize - 1, y1 + kGridSize - 1);
      Slots[kSlotsPerColumn * i + j + 1].Init(x1, y1, x1 + kGridSize - 1, y1 + kGridSize - 1);
    }
  }
  DrawMarks(CurrentSlot);
}

void DrawMarks(uint8_t k) {
  const Region& slot = Slots[k];
  MarkSprite.Draw(LeftMarkX(slot), MarkY(slot));
  MarkSprite.DrawMirrored(RightMarkX(slot), MarkY(slot));
}

void SelectSlot(uint8_t k) {
  MouseHideIfShown();
  const Region& current = Slots[CurrentSlot];
  MarkSprite.Erase(LeftMarkX(current), MarkY(current));
  MarkSprite.Erase(RightMarkX(current), MarkY(current));
  CurrentSlot = k;
  ReloadGrid();
  DrawMarks(k);
  MouseShowIfHidden();
}

void CopyTileTo(uint8_t k) {
  WaitMouseRelease();
  void* image = GetMem(kTileImageBytes);
  const Region& current = Slots[CurrentSlot];
  GetImage(current.x1, current.y1, current.x2, current.y2, image);
  MouseHideIfShown();
  PutImage(Slots[k].x1, Slots[k].y1, image, kCopyPut);
  MouseShowIfHidden();
  FreeMem(image, kTileImageBytes);
  RecordChange();
}
