#pragma once

#include <string>

// The editor's whole run: draws the screen, opens the tile file tileFile (a
// host path; none when empty) as Load would, then runs the command loop
// until Quit, then closes graphics.
void RunEditor(const std::string& tileFile = std::string());
// The same, opening the newest copy of unsaved work (see unsaved_work.h)
// instead of a file.
void RunEditorRecovering();
