#pragma once

#include <string>

#include "editor/undo_history.h"

// The editor's whole run: draws the screen, opens the tile file tileFile (a
// host path; none when empty) as Load would, then runs the command loop
// until Quit, then closes graphics.
void RunEditor(const std::string& tileFile = std::string());
// The same, opening the newest copy of unsaved work (see unsaved_work.h)
// instead of a file.
void RunEditorRecovering();
// The same, opening a set that came with no file of its own (a link)
// under its name, unsaved, with the current directory as the one Save
// writes into. It gets no copy of unsaved work until it is changed: the
// link it came from holds it still.
void RunEditorWithSet(const std::string& name, const TileSetImage& set);
// The same, showing why a set could not be opened in the error box over
// an empty set.
void RunEditorRefusing(const std::string& why);
