#pragma once

#include <string>

// The editor's whole run: draws the screen, opens the tile file tileFile (a
// host path; none when empty) as Load would, then runs the command loop
// until Quit, then closes graphics.
void RunEditor(const std::string& tileFile = std::string());
