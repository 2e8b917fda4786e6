#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Palette files of the 16 EGA colours in colour-number order, for paint
// programs, so artists draw in exactly the colours import accepts.
enum class PaletteFormat {
  kGimp,  // .gpl, GIMP, Inkscape, Krita, Aseprite: text, 4 columns
  kJasc,  // .pal, Paint Shop Pro, Aseprite: JASC-PAL text
  kHex,   // .hex, one rrggbb a line, as Lospec and Aseprite read
  kAdobe, // .act, Photoshop: 256 RGB triples, the count, no transparent index
};

// "gpl", "pal", "hex" or "act"; false for any other name.
[[nodiscard]] bool ParsePaletteFormat(const std::string& name, PaletteFormat& format);
std::vector<uint8_t> MakePaletteFile(PaletteFormat format);
