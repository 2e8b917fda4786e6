#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The program's icon: pixel art of 16 x 16 in the EGA colours, for the
// window and for the desktop's icon theme alike.
constexpr int kAppIconSize = 16;
constexpr uint8_t kIconClear = 255;  // where the background shows through

// The icon magnified scale times, row by row: a colour number per pixel, or
// kIconClear.
std::vector<uint8_t> AppIcon(int scale);
// The icon of a tile file in a file manager, the same way.
std::vector<uint8_t> TileFileIcon(int scale);

}  // namespace platform
