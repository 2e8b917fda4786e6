#pragma once

#include <string>

// The modal error box: the message in red under the caption "ERROR !!!",
// and an "Ok" button that closes it. Returns once the button is clicked.
// The box is 8 pixels wide per character, so messages stay short.
void ShowError(const std::string& message);
