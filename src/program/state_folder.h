#pragma once

#include <string>

// Where the editor keeps copies of unsaved work: $XDG_STATE_HOME/kalder,
// or ~/.local/state/kalder when XDG_STATE_HOME is unset or not an absolute
// path. Empty when no home folder is known.
std::string RecoveryFolderPath();
