#pragma once

#include <deque>

#include "machine/host.h"
#include "hosts/viewport.h"

union SDL_Event;

namespace platform {

// Appends what one SDL event means to the machine: printable characters
// from text input, the control characters and the keys without a character
// (0 and a PC scan code) from key presses, Ctrl with a letter or an arrow
// as a shortcut, pointer motion in screen pixels, and button changes after
// a motion to where they happened. Events the machine has no use for
// append nothing; a close is the host's to note (SDL's queue may drop it).
void TranslateSdlEvent(const SDL_Event& event, const Viewport& view, std::deque<InputEvent>& out);

}  // namespace platform
