#pragma once

#include <cstdint>
#include <deque>

#include "machine/host.h"

namespace platform {

// The PC keys the machine knows by what they are rather than by what they
// type; every host maps its own key names onto these.
enum class PcKey : uint8_t {
  Enter, Escape, Backspace, Tab,
  Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
};

// A key event with the character (or 0 and the scan code) the BIOS gives.
InputEvent KeyEvent(uint8_t character, uint8_t scanCode);
InputEvent KeyEvent(PcKey key);
// A key pressed with Ctrl, a letter 'A'..'Z' or an arrow (kShortcutUp and
// the others), and with Shift when shift is set.
InputEvent ShortcutEvent(uint8_t key, bool shift);

// Appends the keys of typed UTF-8 text. The machine's characters are single
// bytes: ASCII 32..126 as it is, U+00A0..U+00FF as its Latin-1 byte;
// anything else is dropped whole.
void AppendTypedText(const char* utf8, std::deque<InputEvent>& out);

}  // namespace platform
