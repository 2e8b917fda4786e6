// Includes a header of the editor. Built against the machine, a layer
// below the editor, it must not compile; against the editor it must.
#include "editor/editor_state.h"

int UpwardIncludeProbe() { return kSlotCount; }
