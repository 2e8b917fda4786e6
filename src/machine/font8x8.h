#pragma once

#include <cstdint>

namespace platform {

// The 8 x 8 glyph of a PC character code: eight rows, top first, the leftmost
// pixel in the top bit. Codes without a glyph of their own share a visible
// fallback box.
const uint8_t* Glyph(uint8_t code);

}  // namespace platform
