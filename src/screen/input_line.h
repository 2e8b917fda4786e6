#pragma once

#include <cstdint>
#include <string>

#include "screen/counted_text.h"

// What InputLine returns when the user ends it with Esc.
extern const char* const kInputCancelled;

// A modal window at x, y that asks for one line of text of at most
// maxLength characters, edited from the keyboard until Enter (the text) or
// Esc (kInputCancelled). Only the first maxLength characters of the initial
// text are offered. The first key decides the initial text's fate: a
// character replaces it, an editing key keeps it, Enter accepts it. The
// caller hides the pointer first and shows it afterwards.
Text InputLine(int16_t x, int16_t y, const std::string& label, const std::string& initial,
               const std::string& caption, uint8_t maxLength);

// The underscore cursor in white, and in black to take it away; both leave
// the current colour as it was.
void DrawTextCursor(int16_t x, int16_t y);
void EraseTextCursor(int16_t x, int16_t y);
