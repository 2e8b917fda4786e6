#pragma once

#include <cstdint>
#include <string>

#include "screen/counted_text.h"

// The program's own modal file chooser. Opens a window at (x, y) on the
// current directory of drive C:, one directory level per column with rows
// entries each, lists the files matching mask and every subdirectory, and
// returns the full path of the file the user clicks, or the empty text when
// the window is closed. listedHost, when given, is set to the host name the
// window's listing gave the file clicked (empty when closed): its DOS name,
// an alias, may stand for another file by the time it is opened. The
// screen, the current directory and the heap are as before when it
// returns. Settled for 2 to 9 columns and at least 6 rows.
Text SelectFile(int16_t x, int16_t y, uint8_t rows, uint8_t columns, const Text& mask,
                std::string* listedHost = nullptr);

// The state of a closed dialog, at start-up and after every close: no level
// buffers, no columns and no entry areas, so nothing points into the heap
// the dialog gave back.
void ClearDialogState();
// The dialog's layer and those below it started, as a fresh run finds them.
void StartDialogLayer();
