#include "formats/c_header.h"

#include <cctype>
#include <cstdio>

#include "formats/colour_names.h"
#include "tilefile/tile_file_format.h"
#include "machine/ega_palette.h"

namespace {

constexpr int kBytesPerRow = kTileSide / 2;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

}  // namespace

bool IsCName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

std::string DefaultCName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.find_last_of('.'));
  for (char& c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    c = std::isalnum(u) ? static_cast<char>(std::tolower(u)) : '_';
  }
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name = "tiles_" + name;
  return name;
}

std::string MakeCHeader(const TilePictures& tiles, const std::string& name) {
  const std::string macro = Upper(name);
  std::string out;
  out += "/* Twelve tiles of 20 x 20 pixels, made by coltool from a KALDER tile file.\n";
  out += "   " + name + "_tiles[i] is tile i + 1, row by row from the top, two pixels a\n";
  out += "   byte: the left pixel in the high four bits. Each pixel is a colour number\n";
  out += "   0..15 of " + name + "_palette, red, green and blue 0..255;\n";
  out += "   " + macro + "_EMPTY_COLOUR, 15 (white), is an empty pixel. */\n";
  out += "#ifndef " + macro + "_TILES_H\n#define " + macro + "_TILES_H\n\n";
  out += "#define " + macro + "_TILE_COUNT " + std::to_string(kTileFileCount) + "\n";
  out += "#define " + macro + "_TILE_WIDTH " + std::to_string(kTileSide) + "\n";
  out += "#define " + macro + "_TILE_HEIGHT " + std::to_string(kTileSide) + "\n";
  out += "#define " + macro + "_EMPTY_COLOUR " + std::to_string(kEmptyColour) + "\n\n";

  out += "static const unsigned char " + name + "_palette[16][3] = {\n";
  for (size_t i = 0; i < platform::kEgaPalette.size(); ++i) {
    const platform::Rgb& c = platform::kEgaPalette[i];
    out += "  {" + Hex(c.r) + ", " + Hex(c.g) + ", " + Hex(c.b) + "}, /* " + std::to_string(i) + " " +
           kColourNames[i] + " */\n";
  }
  out += "};\n\n";

  out += "static const unsigned char " + name + "_tiles[" + macro + "_TILE_COUNT][" + std::to_string(kBytesPerRow) +
         " * " + macro + "_TILE_HEIGHT] = {\n";
  for (size_t tile = 0; tile < tiles.size(); ++tile) {
    out += "  { /* tile " + std::to_string(tile + 1) + " */\n";
    const platform::IndexedImage& image = tiles[tile];
    for (int y = 0; y < kTileSide; ++y) {
      out += "   ";
      for (int x = 0; x < kTileSide; x += 2) {
        int both = image.pixels[image.At(x, y)] << 4 | image.pixels[image.At(x + 1, y)];
        out += " " + Hex(both) + ",";
      }
      out += "\n";
    }
    out += "  },\n";
  }
  out += "};\n\n#endif\n";
  return out;
}
