#include "formats/palette_file.h"

#include <cstdio>

#include "formats/colour_names.h"
#include "machine/ega_palette.h"

namespace {

constexpr int kAdobeEntries = 256;
constexpr uint16_t kAdobeNoTransparency = 0xFFFF;

struct FormatName {
  const char* name;
  PaletteFormat format;
};

constexpr FormatName kFormats[] = {
    {"gpl", PaletteFormat::kGimp},
    {"pal", PaletteFormat::kJasc},
    {"hex", PaletteFormat::kHex},
    {"act", PaletteFormat::kAdobe},
};

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string Gimp() {
  std::string text = "GIMP Palette\nName: KALDER EGA\nColumns: 4\n#\n";
  char line[64];
  for (size_t i = 0; i < platform::kEgaPalette.size(); ++i) {
    const platform::Rgb& c = platform::kEgaPalette[i];
    std::snprintf(line, sizeof line, "%3d %3d %3d\t%s\n", c.r, c.g, c.b, kColourNames[i]);
    text += line;
  }
  return text;
}

// Paint Shop Pro writes and expects DOS line ends.
std::string Jasc() {
  std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(platform::kEgaPalette.size()) + "\r\n";
  for (const platform::Rgb& c : platform::kEgaPalette) {
    text += std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + "\r\n";
  }
  return text;
}

std::string Hex() {
  std::string text;
  char line[8];
  for (const platform::Rgb& c : platform::kEgaPalette) {
    std::snprintf(line, sizeof line, "%02x%02x%02x\n", c.r, c.g, c.b);
    text += line;
  }
  return text;
}

// The table is always 256 colours; the count after it (big-endian) says
// how many are used, and 0xFFFF that none is transparent.
std::vector<uint8_t> Adobe() {
  std::vector<uint8_t> bytes(3 * kAdobeEntries, 0);
  for (size_t i = 0; i < platform::kEgaPalette.size(); ++i) {
    bytes[3 * i] = platform::kEgaPalette[i].r;
    bytes[3 * i + 1] = platform::kEgaPalette[i].g;
    bytes[3 * i + 2] = platform::kEgaPalette[i].b;
  }
  const uint16_t count = static_cast<uint16_t>(platform::kEgaPalette.size());
  for (uint16_t value : {count, kAdobeNoTransparency}) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  }
  return bytes;
}

}  // namespace

bool ParsePaletteFormat(const std::string& name, PaletteFormat& format) {
  for (const FormatName& known : kFormats) {
    if (name == known.name) {
      format = known.format;
      return true;
    }
  }
  return false;
}

std::vector<uint8_t> MakePaletteFile(PaletteFormat format) {
  switch (format) {
    case PaletteFormat::kGimp:
      return Bytes(Gimp());
    case PaletteFormat::kJasc:
      return Bytes(Jasc());
    case PaletteFormat::kHex:
      return Bytes(Hex());
    case PaletteFormat::kAdobe:
      return Adobe();
  }
  return {};
}
