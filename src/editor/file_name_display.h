#pragma once

#include <string>

// The panel under the palette naming the tile set; wipes the previous name.
// The window's title follows it.
void ShowFileName(const std::string& text);

// Titles the window "Kalder - NAME", NAME as the panel last showed it, and
// "Kalder - NAME *" while the set differs from the one last saved or loaded.
void ShowTitle();
