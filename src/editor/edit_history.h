#pragma once

#include "editor/undo_history.h"

// Undo and redo of the tile set. A step is what one user action did to the
// twelve slots: a stroke from press to release, a Clear, a fill, a move
// drag, a copy onto a slot, a Load. Undoing puts all twelve slots back; the
// current slot and the colours stay, and the grid shows the current slot.
extern UndoHistory History;

// The twelve slots' image records as they stand now, taken without the
// program's heap, so a caller outside the program's loops may take them.
TileSetImage SlotsNow();
// The slots as they stand now are the whole history, and saved.
void StartHistory();
// A step for whatever the last action changed in the slots; nothing when
// they are as the current step left them.
void RecordChange();
// The slots are what the disk now holds: after a save or a load. What they
// show is recorded first if it is not yet.
void MarkSetSaved();
// Puts the state before (after) the current one into the slots, what they
// show now recorded first. True when the slots were changed, false when
// there is nothing to undo (redo); the pointer is left as it was.
bool UndoStep();
bool RedoStep();
