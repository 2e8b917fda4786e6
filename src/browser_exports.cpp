// The page's second program: what the panel makes of the set in the editor,
// and of a picture dropped on it. The files coltool writes, by the same
// code, and the import of a tile sheet or an Aseprite file by coltool's
// rules and messages.
// The page fetches it only when the panel first asks for a file, and hands
// it the set it read from the editor. Each call leaves its answer (bytes
// and a text) for the page to read before its next call.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tilefile/tile_file_format.h"
#include "formats/aseprite_file.h"
#include "formats/c_header.h"
#include "formats/palette_file.h"
#include "formats/sheet_data.h"
#include "formats/sheet_import.h"
#include "formats/sheet_png.h"
#include "formats/tile_pictures.h"
#include "formats/tile_sheet.h"
#include "formats/tile_split.h"
#include "formats/tiled_tileset.h"

namespace {

struct Answer {
  std::vector<uint8_t> bytes;
  std::string text;
};

Answer Given;

// The picture the page is importing, as 8-bit RGBA.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

Picture Importing;

// The Aseprite file the page is importing, and what the browser's inflate
// made of its cels' streams so far, in the order the reader asks for them.
// This program has no inflate of its own: where the reader asks for a cel
// not inflated yet, the page is handed its stream and the reading starts
// again once it is inflated, so the file is judged, and refused, in the
// order and words coltool import judges it.
struct InflatedCel {
  Inflated outcome = Inflated::kDamaged;
  std::vector<uint8_t> body;
};

std::vector<uint8_t> ImportingAseprite;
std::vector<InflatedCel> InflatedCels;

// What the page wrote for the next call, in UTF-8, and the set's image
// records as the editor holds them.
std::vector<char> Request;
std::vector<uint8_t> SetRoom(static_cast<size_t>(kTileFileCount) * kTileImageBytes);

int Answered(bool done, std::string text, std::vector<uint8_t> bytes = {}) {
  Given.text = std::move(text);
  Given.bytes = std::move(bytes);
  return done ? 1 : 0;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// One file asked for: its kind, the sheet's layout, scale, padding and
// data form and the tile as the panel gives them, and the set it is made of.
struct ExportRequest {
  std::string what;
  std::string layout;
  std::string scale;
  std::string spacing;
  std::string margin;
  std::string extrude;
  std::string dataForm;
  std::string tile;
  bool transparent = false;
  TilePictures tiles;
  // The name files made of the set take: the set's own, in lower case
  // without its extension, as coltool names a header ("ROAD.COL" gives
  // "road"), or "tiles" while it has none.
  std::string name;
};

// The lines of the request, in order; missing ones are empty.
std::vector<std::string> RequestLines(size_t count) {
  std::vector<std::string> lines(count);
  const char* at = Request.empty() ? "" : Request.data();
  for (std::string& line : lines) {
    const char* end = std::strchr(at, '\n');
    if (end == nullptr) end = at + std::strlen(at);
    line.assign(at, end);
    at = *end == '\n' ? end + 1 : end;
  }
  return lines;
}

TilePictures SetTiles() {
  TileImages images;
  for (size_t i = 0; i < images.size(); ++i) {
    std::memcpy(images[i].data(), SetRoom.data() + i * kTileImageBytes, kTileImageBytes);
  }
  return UnpackTiles(images);
}

std::string SetName(const std::string& path) {
  const std::string file = path.substr(path.find_last_of("\\/:") + 1);
  return file.empty() ? "tiles" : DefaultCName(file);
}

int Palette(const ExportRequest& request) {
  PaletteFormat format;
  if (!ParsePaletteFormat(request.what, format)) return Answered(false, "No such file is made.");
  return Answered(true, "kalder-ega." + request.what, MakePaletteFile(format));
}

int CHeader(const ExportRequest& request) {
  return Answered(true, request.name + ".h", Bytes(MakeCHeader(request.tiles, request.name)));
}

// The tileset and its sheet, for the scale, padding and transparency
// asked; false with the answer given when one of them is none.
bool Tileset(const ExportRequest& request, TiledTileset& tileset) {
  int scale = 1;
  if (!ParseSheetScale(request.scale, scale)) {
    Answered(false, "The scale is a whole number from 1 to 64.");
    return false;
  }
  const struct {
    const char* name;
    const std::string& text;
    int& pixels;
  } paddings[] = {{"spacing", request.spacing, tileset.padding.spacing},
                  {"margin", request.margin, tileset.padding.margin},
                  {"extrusion", request.extrude, tileset.padding.extrude}};
  for (const auto& padding : paddings) {
    if (!ParseSheetPadding(padding.text, padding.pixels)) {
      Answered(false, std::string("The ") + padding.name + " " + kSheetPaddingRule + ".");
      return false;
    }
  }
  tileset.name = request.name;
  tileset.imageSource = request.name + ".png";
  tileset.scale = scale;
  tileset.transparent = request.transparent;
  return true;
}

int TilesetXml(const ExportRequest& request) {
  TiledTileset tileset;
  if (!Tileset(request, tileset)) return 0;
  return Answered(true, request.name + ".tsx", Bytes(MakeTilesetXml(tileset)));
}

int TilesetJson(const ExportRequest& request) {
  TiledTileset tileset;
  if (!Tileset(request, tileset)) return 0;
  return Answered(true, request.name + ".tsj", Bytes(MakeTilesetJson(tileset)));
}

int TilesetSheet(const ExportRequest& request) {
  TiledTileset tileset;
  if (!Tileset(request, tileset)) return 0;
  return Answered(true, tileset.imageSource, MakeTilesetSheet(request.tiles, tileset));
}

int Sheet(const ExportRequest& request) {
  TiledTileset tileset;
  if (!Tileset(request, tileset)) return 0;
  SheetLayout layout;
  if (!ParseSheetLayout(request.layout, layout)) return Answered(false, "No such file is made.");
  return Answered(true, tileset.imageSource,
                  MakeSheetPng(request.tiles, layout, tileset.scale, request.transparent, tileset.padding));
}

// The sheet's data, naming the sheet the panel writes beside it.
int SheetDataFile(const ExportRequest& request) {
  TiledTileset tileset;
  if (!Tileset(request, tileset)) return 0;
  SheetData data;
  if (!ParseSheetLayout(request.layout, data.layout) || !ParseSheetDataForm(request.dataForm, data.form)) {
    return Answered(false, "No such file is made.");
  }
  data.setName = request.name;
  data.image = tileset.imageSource;
  data.scale = tileset.scale;
  data.padding = tileset.padding;
  return Answered(true, request.name + ".json", Bytes(MakeSheetData(data)));
}

int Aseprite(const ExportRequest& request) {
  return Answered(true, request.name + ".aseprite", MakeAsepriteFile(request.tiles, request.transparent));
}

// One tile's own picture, tile 1 to 12 as the request names it.
int TilePicture(const ExportRequest& request) {
  int scale = 1;
  if (!ParseSheetScale(request.scale, scale)) return Answered(false, "The scale is a whole number from 1 to 64.");
  const int tile = std::atoi(request.tile.c_str());
  if (request.tile != std::to_string(tile) || tile < 1 || tile > kTileFileCount) {
    return Answered(false, "No such file is made.");
  }
  const int index = tile - 1;
  return Answered(true, TilePictureName(request.name, index),
                  MakeTilePng(request.tiles[static_cast<size_t>(index)], scale, request.transparent));
}

// Every file the panel offers, by the name its list gives it; a new kind of
// file is a row here and an option in the page's list.
struct ExportKind {
  const char* what;
  int (*make)(const ExportRequest& request);
};

constexpr ExportKind kExportKinds[] = {
    {"sheet", Sheet},       {"sheet-data", SheetDataFile}, {"tileset", TilesetXml}, {"tileset-json", TilesetJson},
    {"tileset-sheet", TilesetSheet}, {"split", TilePicture}, {"aseprite", Aseprite}, {"c", CHeader},
    {"gpl", Palette},       {"pal", Palette},              {"hex", Palette},        {"act", Palette},
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const uint8_t* kalder_answer_bytes() { return Given.bytes.data(); }
EMSCRIPTEN_KEEPALIVE size_t kalder_answer_size() { return Given.bytes.size(); }
EMSCRIPTEN_KEEPALIVE const char* kalder_answer_text() { return Given.text.c_str(); }

// Room for a request of size bytes, for the next call to read.
EMSCRIPTEN_KEEPALIVE char* kalder_request_room(size_t size) {
  Request.assign(size + 1, '\0');
  return Request.data();
}

// Room for the set's image records, kalder_set_size() bytes as the editor's
// program gives them.
EMSCRIPTEN_KEEPALIVE uint8_t* kalder_set_room() { return SetRoom.data(); }

// Makes one file of the set in the set room; the request is nine lines:
// what (a row of the table above), the layout, the scale, the set's file
// name, the spacing, margin and extrusion, the data's form and the tile
// (1 to 12) of a split. 1 with the file's bytes and its name as the text;
// 0 with why not.
EMSCRIPTEN_KEEPALIVE int kalder_export(int transparent) {
  const std::vector<std::string> lines = RequestLines(9);
  for (const ExportKind& kind : kExportKinds) {
    if (lines[0] != kind.what) continue;
    ExportRequest request;
    request.what = lines[0];
    request.layout = lines[1];
    request.scale = lines[2];
    request.spacing = lines[4];
    request.margin = lines[5];
    request.extrude = lines[6];
    request.dataForm = lines[7];
    request.tile = lines[8];
    request.transparent = transparent != 0;
    request.tiles = SetTiles();
    request.name = SetName(lines[3]);
    return kind.make(request);
  }
  return Answered(false, "No such file is made.");
}

// Starts the import of a picture of width x height: its size is judged
// first. The room for its RGBA pixels, row by row, or nullptr with why not.
EMSCRIPTEN_KEEPALIVE uint8_t* kalder_import_room(int width, int height) {
  Importing = Picture{};
  if (const platform::ErrorOr<SheetLayout> placed = PlaceSheet(width, height, SheetImport{}); !placed.Ok()) {
    Answered(false, placed.Failure().Why());
    return nullptr;
  }
  Importing.width = width;
  Importing.height = height;
  Importing.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  return Importing.rgba.data();
}

// Takes the picture in the room as a tile file: 1 with the file's bytes
// and, for nearest, what it changed as the text; 0 with why not.
EMSCRIPTEN_KEEPALIVE int kalder_import(int nearest) {
  SheetImport import;
  import.nearest = nearest != 0;
  const platform::ErrorOr<ImportedSheet> sheet =
      ImportRgbaSheet(Importing.rgba.data(), Importing.width, Importing.height, import);
  Importing = Picture{};
  if (!sheet.Ok()) return Answered(false, sheet.Failure().Why());
  return Answered(true, sheet.Value().note, EncodeTileFile(PackTiles(sheet.Value().tiles)));
}

// Starts the import of an Aseprite file of size bytes: the room for them.
EMSCRIPTEN_KEEPALIVE uint8_t* kalder_aseprite_room(size_t size) {
  ImportingAseprite.assign(size, 0);
  InflatedCels.clear();
  return ImportingAseprite.data();
}

// What the page's inflate made of the stream it was last handed: outcome 0
// for a whole stream, 1 for one damaged or cut short, 2 for one that went
// past the size, where it stopped. The room for the size bytes it made.
EMSCRIPTEN_KEEPALIVE uint8_t* kalder_inflated_room(int outcome, size_t size) {
  InflatedCel cel;
  cel.outcome = outcome == 0 ? Inflated::kBody : outcome == 2 ? Inflated::kTooLarge : Inflated::kDamaged;
  cel.body.assign(size, 0);
  InflatedCels.push_back(std::move(cel));
  return InflatedCels.back().body.data();
}

// Reads the Aseprite file in its room as a tile file: 1 with the file's
// bytes; 0 with why not; 2 while a cel's stream is still to be inflated,
// with the stream as the bytes and the most it may inflate to as the text.
EMSCRIPTEN_KEEPALIVE int kalder_import_aseprite() {
  size_t asked = 0;
  bool waiting = false;
  std::vector<uint8_t> wanted;
  size_t wantedSize = 0;
  const Inflate inflate = [&](const std::vector<uint8_t>& stream, size_t size) -> platform::ErrorOr<std::vector<uint8_t>> {
    if (asked < InflatedCels.size()) {
      const InflatedCel& cel = InflatedCels[asked++];
      return CelPixels(cel.outcome, cel.body, size);
    }
    waiting = true;
    wanted = stream;
    wantedSize = size;
    return platform::Error::NotUnderstood("not inflated yet");
  };
  platform::ErrorOr<TilePictures> read = ReadAsepriteFile(ImportingAseprite, inflate);
  if (waiting) {
    Answered(false, std::to_string(wantedSize), std::move(wanted));
    return 2;
  }
  ImportingAseprite.clear();
  InflatedCels.clear();
  if (!read.Ok()) return Answered(false, read.Failure().Why());
  return Answered(true, "", EncodeTileFile(PackTiles(read.Value())));
}

}  // extern "C"
