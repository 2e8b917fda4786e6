#pragma once

#include "mouse/region.h"

// Tells a drag when to end. It looks at MouseState as the drag last read it
// and never reads the mouse itself.
using StopTest = bool (*)();

// Blanks the region, lets its outline follow the pointer in exclusive-or
// until stop holds, and leaves the region's corners at the new place. The
// movement seen in the reading at which stop holds is not applied. Sets no
// pointer range: callers confine the pointer themselves.
void DragOutline(Region& region, StopTest stop);

// The stop test of every caller: the left button up in the last reading.
bool LeftReleased();
