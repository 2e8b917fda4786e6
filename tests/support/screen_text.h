#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "machine/font8x8.h"
#include "machine/graphics.h"

// Reads back text written in the 8 x 8 font: the characters whose pixels of
// colour stand in the cells of up to count characters from (x, y). Cells
// with no such pixel read as spaces, trailing ones are dropped; a pattern
// that is no glyph reads as '#'.
inline std::string ScreenText(const platform::Graphics& graphics, int16_t x, int16_t y, int count, uint8_t colour) {
  std::string text;
  for (int c = 0; c < count; ++c) {
    uint8_t rows[8] = {};
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (graphics.Pixel(static_cast<int16_t>(x + 8 * c + column), static_cast<int16_t>(y + row)) == colour) {
          rows[row] = static_cast<uint8_t>(rows[row] | (0x80 >> column));
        }
      }
    }
    char found = '#';
    for (int code = 32; code < 256; ++code) {
      if (std::memcmp(platform::Glyph(static_cast<uint8_t>(code)), rows, 8) == 0) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
