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
// Acts on the shortcuts pressed since the last call: Ctrl+Z undoes, Ctrl+Y
// and Ctrl+Shift+Z redo. While a button is down they wait, so the action
// under way is finished and recorded first. True when the slots were
// changed; the pointer is left as it was.
bool HistoryKeys();
// Forgets the shortcuts pressed while a dialog was open: they were not
// meant for the tiles.
void DropHistoryKeys();
