#pragma once

// The editor's whole run: draws the screen, then runs the command loop until
// Quit, then closes graphics.
void RunEditor();
