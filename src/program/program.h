#pragma once

#include <string>

#include "formats/share_link.h"

// The program on the current machine: the start-up of every layer in order,
// then the editor, opening tileFile (a host path) when one is given.
// Returns the exit code. A run that leaves a copy of unsaved work names it
// on standard error.
int RunProgram(const std::string& tileFile = std::string());
// The same, opening the newest copy of unsaved work.
int RunProgramRecovering();
// The same, opening the set of a link as the page opens it.
int RunProgramWithSet(const SharedSet& set);
// The same, with the error box saying why a link was not opened.
int RunProgramRefusing(const std::string& why);
