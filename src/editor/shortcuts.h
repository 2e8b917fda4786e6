#pragma once

#include <cstdint>
#include <vector>

#include "runtime/runtime.h"

// Where the editor reads the shortcuts: its command loop or one of the two
// modes that run inside it.
enum class EditorMode : uint8_t { Command = 1, Fill = 2, Move = 4 };

// A shortcut of the editor: its key, its name as the manual page, --help
// and the README write it, what it does, and the modes it acts in.
struct EditorShortcut {
  Shortcut key;
  const char* name;
  const char* does;
  uint8_t modes;   // EditorMode bits
  bool (*act)();   // true when it changed the slots
};

// Every shortcut the editor takes, in the order the user's guides list
// them.
const std::vector<EditorShortcut>& EditorShortcuts();

// Acts on the shortcuts pressed since the last call, each as the table
// says for mode; a key the table does not give for mode is dropped. While
// a button is down they wait, so the action under way is finished and
// recorded first. True when the slots were changed.
bool ShortcutKeys(EditorMode mode);
