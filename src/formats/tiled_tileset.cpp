/*
 * Writes a Tiled tileset, as XML or JSON, together with the PNG sheet it describes.
 * MakeTilesetFiles ties the parts together: it derives the sheet's path, fills in the name and
 * image source from the paths, picks the form by the extension and returns both files in memory.
 * Both writers and the sheet take scale, padding and transparency from the same TiledTileset, so
 * the declared geometry matches the picture. TilesetCanHoldName is not called by the writers, so a
 * caller has to check a name itself.
 */
#include "formats/tiled_tileset.h"

#include <strings.h>

#include <cstring>

#include "formats/json_text.h"
#include "formats/sheet_png.h"
#include "tilefile/tile_file_format.h"

namespace {

constexpr const char* kTilesetExtensions[] = {".tsx", ".tsj", ".json"};

bool EndsWith(const std::string& path, const char* extension) {
  const size_t n = std::strlen(extension);
  // The size test comes first so that the pointer never starts before the text; being strict, it
  // also refuses a bare ".tsx".
  return path.size() > n && strcasecmp(path.c_str() + path.size() - n, extension) == 0;
}

// Where Tiled cuts the tiles: past the extruded edges, which belong to the
// margin and the spacing.
int TiledMargin(const SheetPadding& padding) { return padding.margin + padding.extrude; }
// Two neighbours each bring an extruded edge to the gap, so extrude counts twice here and once in
// the margin: spacing 2 with extrude 1 gives 4.
int TiledSpacing(const SheetPadding& padding) { return padding.spacing + 2 * padding.extrude; }

// Works character by character, so the & of an entity just written is not escaped again. An
// apostrophe may stay, since Attribute quotes with double quotes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The value goes in as it is, so free text must pass through Escaped first.
std::string Attribute(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

std::string Attribute(const char* name, int value) { return Attribute(name, std::to_string(value)); }

}  // namespace

std::string MakeTilesetXml(const TiledTileset& tileset) {
  const int side = kTileSide * tileset.scale;
  const Grid grid = TileGrid(SheetLayout::kGrid);
  // The image size covers the padding too: at scale 2 with margin 1, extrude 1 and spacing 0,
  // tiles are 40 wide and the sheet is 4 + 160 + 6 = 170.
  const SheetRect area = SheetArea(SheetLayout::kGrid, tileset.scale, tileset.padding);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\"";
  xml += Attribute("name", Escaped(tileset.name)) + Attribute("tilewidth", side) + Attribute("tileheight", side);
  if (TiledSpacing(tileset.padding) != 0) xml += Attribute("spacing", TiledSpacing(tileset.padding));
  if (TiledMargin(tileset.padding) != 0) xml += Attribute("margin", TiledMargin(tileset.padding));
  xml += Attribute("tilecount", kTileFileCount) + Attribute("columns", grid.columns) + ">\n";
  xml += " <image" + Attribute("source", Escaped(tileset.imageSource));
  if (tileset.transparent) xml += Attribute("trans", "ffffff");
  xml += Attribute("width", area.w) + Attribute("height", area.h) + "/>\n";
  xml += "</tileset>\n";
  return xml;
}

std::string MakeTilesetJson(const TiledTileset& tileset) {
  const int side = kTileSide * tileset.scale;
  const SheetRect area = SheetArea(SheetLayout::kGrid, tileset.scale, tileset.padding);
  // The value is inserted verbatim, so a string must arrive with its quotes and escapes.
  auto field = [](const char* name, const std::string& value) { return std::string(" \"") + name + "\": " + value; };
  auto number = [](int value) { return std::to_string(value); };
  std::string json = "{\n";
  json += field("type", "\"tileset\"") + ",\n";
  json += field("version", "\"1.8\"") + ",\n";
  json += field("tiledversion", "\"1.8.2\"") + ",\n";
  json += field("name", JsonString(tileset.name)) + ",\n";
  json += field("tilewidth", number(side)) + ",\n";
  json += field("tileheight", number(side)) + ",\n";
  json += field("tilecount", number(kTileFileCount)) + ",\n";
  json += field("columns", number(TileGrid(SheetLayout::kGrid).columns)) + ",\n";
  json += field("image", JsonString(tileset.imageSource)) + ",\n";
  json += field("imagewidth", number(area.w)) + ",\n";
  json += field("imageheight", number(area.h)) + ",\n";
  json += field("margin", number(TiledMargin(tileset.padding))) + ",\n";
  json += field("spacing", number(TiledSpacing(tileset.padding)));
  // The optional field brings its own comma, because JSON allows none after the last field.
  if (tileset.transparent) json += ",\n" + field("transparentcolor", "\"#ffffff\"");
  return json + "\n}\n";
}

bool IsJsonTilesetName(const std::string& path) { return EndsWith(path, ".tsj") || EndsWith(path, ".json"); }

bool IsTilesetName(const std::string& path) { return EndsWith(path, ".tsx") || IsJsonTilesetName(path); }

bool TilesetCanHoldName(const std::string& name) {
  for (size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    // The lead byte tells how many continuation bytes follow and the least
    // value the sequence may stand for, so no overlong form passes.
    size_t length = 0;
    uint32_t value = 0, least = 0;
    if ((byte & 0xE0) == 0xC0) {
      length = 2, value = byte & 0x1Fu, least = 0x80;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3, value = byte & 0x0Fu, least = 0x800;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4, value = byte & 0x07u, least = 0x10000;
    } else {
      // A continuation byte without a lead, or 0xF8 and above.
      return false;
    }
    // Must precede the loop, which would otherwise read past a sequence cut off at the end.
    if (name.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(name[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
      value = value << 6 | (next & 0x3Fu);
    }
    // Surrogates and values past the last code point are not valid UTF-8 either.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::vector<uint8_t> MakeTilesetSheet(const TilePictures& tiles, const TiledTileset& tileset) {
  return MakeSheetPng(tiles, SheetLayout::kGrid, tileset.scale, tileset.transparent, tileset.padding);
}

std::string SheetPathFor(const std::string& tilesetPath) {
  for (const char* extension : kTilesetExtensions) {
    if (EndsWith(tilesetPath, extension)) return tilesetPath.substr(0, tilesetPath.size() - std::strlen(extension)) + ".png";
  }
  // Any other name keeps its ending: "road.txt" gives "road.txt.png".
  return tilesetPath + ".png";
}

std::vector<platform::FileToWrite> MakeTilesetFiles(const TilePictures& tiles, const std::string& tilesetPath,
                                                    TiledTileset tileset) {
  // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole path.
  const auto fileName = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
  const std::string sheetPath = SheetPathFor(tilesetPath);
  tileset.imageSource = fileName(sheetPath);
  // Only the last ending goes: "road.v2.tsx" is named "road.v2". Name and image source must both
  // be set before the text is made below.
  tileset.name = fileName(tilesetPath).substr(0, fileName(tilesetPath).find_last_of('.'));
  const std::string text = IsJsonTilesetName(tilesetPath) ? MakeTilesetJson(tileset) : MakeTilesetXml(tileset);
  return {{sheetPath, MakeTilesetSheet(tiles, tileset)}, {tilesetPath, std::vector<uint8_t>(text.begin(), text.end())}};
}
