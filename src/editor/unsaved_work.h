#pragma once

#include <string>

#include "editor/recovery_copy.h"

// Work not yet saved outlives the run: while the slots differ from the set
// last saved or loaded, a copy of them stands in the recovery folder,
// brought up to date within about a second of every change (by the
// machine's clock, input or not), and removed once the set is saved or
// another is loaded. The copy is the run's own, held for as long as it
// runs, so no other run removes or opens it meanwhile.
// The copy is taken outside the program's heap, as the undo history is.

// Where the copies are kept; an empty path (as before the first call)
// keeps none.
void KeepCopiesIn(const std::string& folder);
const RecoveryFolder& CopyFolder();

// A run starts with no copy of its own.
void StartUnsavedWork();
// Called on every pass of the editor's loops, with no window over the
// screen: brings the copy up to date when the history moved, the set was
// renamed or, while an action is still under way, once a second.
void KeepUnsavedWork();
// As the run ends, however it ends: the copy as the slots stand, when no
// window covers them.
void EndUnsavedWork();
// The host path of the run's copy; empty when all is saved.
const std::string& UnsavedCopy();
// True when the last attempt to write the copy failed.
bool UnsavedWorkLost();

// The set in the slots, under its name, is had elsewhere (the link it was
// opened from): it gets no copy, and a copy made once it changed goes
// again when it is back as it was.
void KeepNoCopyOfSetAsIs();

// Opens the newest readable copy that no other run holds as if it were
// loaded: its slots, the set's name and the directory Save writes into.
// The set stays unsaved, a step that Undo takes back, and the copy becomes
// the run's own. False when no such copy can be read.
bool RecoverNewestCopy();
