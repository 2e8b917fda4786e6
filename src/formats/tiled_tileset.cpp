#include "formats/tiled_tileset.h"

#include <strings.h>

#include "tilefile/tile_file_format.h"
#include "formats/sheet_png.h"
#include "formats/tile_sheet.h"

namespace {

constexpr char kTilesetExtension[] = ".tsx";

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

std::string Attribute(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

std::string Attribute(const char* name, int value) { return Attribute(name, std::to_string(value)); }

}  // namespace

std::string MakeTilesetXml(const TiledTileset& tileset) {
  const int side = kTileSide * tileset.scale;
  const Grid grid = TileGrid(SheetLayout::kGrid);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\"";
  xml += Attribute("name", Escaped(tileset.name)) + Attribute("tilewidth", side) + Attribute("tileheight", side) +
         Attribute("tilecount", kTileFileCount) + Attribute("columns", grid.columns) + ">\n";
  xml += " <image" + Attribute("source", Escaped(tileset.imageSource));
  if (tileset.transparent) xml += Attribute("trans", "ffffff");
  xml += Attribute("width", side * grid.columns) + Attribute("height", side * grid.rows) + "/>\n";
  xml += "</tileset>\n";
  return xml;
}

std::vector<uint8_t> MakeTilesetSheet(const TilePictures& tiles, const TiledTileset& tileset) {
  return MakeSheetPng(tiles, SheetLayout::kGrid, tileset.scale, tileset.transparent);
}

std::string SheetPathFor(const std::string& tilesetPath) {
  const size_t extension = sizeof kTilesetExtension - 1;
  std::string stem = tilesetPath;
  if (stem.size() > extension && strcasecmp(stem.c_str() + stem.size() - extension, kTilesetExtension) == 0) {
    stem.resize(stem.size() - extension);
  }
  return stem + ".png";
}
