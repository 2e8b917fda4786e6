#include "editor/edit_history.h"

#include "editor/editor_state.h"
#include "editor/file_name_display.h"
#include "editor/grid.h"
#include "mouse/mouse_state.h"
#include "screen/graph.h"

UndoHistory History;

namespace {

size_t RecordOffset(uint8_t k) { return static_cast<size_t>(k - 1) * kTileImageBytes; }

void ShowSet(const TileSetImage& set) {
  MouseHideIfShown();
  for (uint8_t k = 1; k <= kSlotCount; ++k) {
    PutImage(Slots[k].x1, Slots[k].y1, set.data() + RecordOffset(k), kCopyPut);
  }
  ReloadGrid();
  MouseShowIfHidden();
}

bool ShowStep(const TileSetImage* set) {
  if (set == nullptr) return false;
  ShowSet(*set);
  ShowTitle();
  return true;
}

}  // namespace

// The image records go straight into the history's own memory: the program's
// heap sees nothing of it.
TileSetImage SlotsNow() {
  TileSetImage set;
  for (uint8_t k = 1; k <= kSlotCount; ++k) {
    const Region& slot = Slots[k];
    GetImage(slot.x1, slot.y1, slot.x2, slot.y2, set.data() + RecordOffset(k));
  }
  return set;
}

void StartHistory() { History.Reset(SlotsNow()); }

void RecordChange() {
  if (History.Record(SlotsNow())) ShowTitle();
}

void MarkSetSaved() {
  RecordChange();
  History.MarkSaved();
}

bool UndoStep() {
  RecordChange();
  return ShowStep(History.Undo());
}

bool RedoStep() {
  RecordChange();
  return ShowStep(History.Redo());
}
