#pragma once

#include <string>

// The panel under the palette naming the tile set; wipes the previous name.
void ShowFileName(const std::string& text);
