// What the page's panel makes of the set in the editor, and of a picture
// dropped on it: the files coltool writes, by the same code, and the
// import of a tile sheet by coltool's rules and messages. Each call leaves
// its answer (bytes and a text) for the page to read before its next call.
// Texts come in through a room the page writes into: the glue's own way of
// passing them takes a call made while the program waits for the page as
// one that waits itself.
#include <emscripten.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "tilefile/tile_file_format.h"
#include "formats/c_header.h"
#include "formats/palette_file.h"
#include "formats/sheet_import.h"
#include "formats/sheet_pixels.h"
#include "formats/sheet_png.h"
#include "formats/tile_sheet.h"
#include "formats/tiled_tileset.h"
#include "machine/image_record.h"
#include "machine/machine.h"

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

// What the page wrote for the next call, in UTF-8.
std::vector<char> Request;

int Answered(bool done, std::string text, std::vector<uint8_t> bytes = {}) {
  Given.text = std::move(text);
  Given.bytes = std::move(bytes);
  return done ? 1 : 0;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TilePictures TilesNow() {
  const TileSetImage set = SlotsNow();
  TilePictures tiles;
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = platform::UnpackImageRecord(set.data() + i * kTileImageBytes);
  return tiles;
}

// The name files made of the set take: the set's own, in lower case
// without its extension, as coltool names a header ("ROAD.COL" gives
// "road"), or "tiles" while it has none.
std::string SetName() {
  const std::string path = CurrentFileName.str();
  const std::string file = path.substr(path.find_last_of("\\/:") + 1);
  return file.empty() ? "tiles" : DefaultCName(file);
}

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

// Makes one file of the set in the editor; the request is three lines:
// what, the layout and the scale. What is "sheet" (the PNG sheet in the
// layout at the scale), "tileset" (the Tiled .tsx) or "tileset-sheet" (its
// sheet), "c" (the C header) or a palette format ("gpl", "pal", "hex",
// "act"). 1 with the file's bytes and its name as the text; 0 with why not.
EMSCRIPTEN_KEEPALIVE int kalder_export(int transparent) {
  if (platform::MachineInUse() == nullptr) return Answered(false, "The set cannot be read from the editor now.");
  std::istringstream request(Request.empty() ? "" : Request.data());
  std::string what, layoutName, scaleText;
  std::getline(request, what);
  std::getline(request, layoutName);
  std::getline(request, scaleText);
  PaletteFormat format;
  if (ParsePaletteFormat(what, format)) return Answered(true, "kalder-ega." + what, MakePaletteFile(format));
  const std::string name = SetName();
  if (what == "c") return Answered(true, name + ".h", Bytes(MakeCHeader(TilesNow(), name)));
  int scale = 1;
  if (!ParseSheetScale(scaleText, scale)) return Answered(false, "The scale is a whole number from 1 to 64.");
  TiledTileset tileset;
  tileset.name = name;
  tileset.imageSource = name + ".png";
  tileset.scale = scale;
  tileset.transparent = transparent != 0;
  if (what == "tileset") return Answered(true, name + ".tsx", Bytes(MakeTilesetXml(tileset)));
  if (what == "tileset-sheet") return Answered(true, tileset.imageSource, MakeTilesetSheet(TilesNow(), tileset));
  SheetLayout layout;
  if (what != "sheet" || !ParseSheetLayout(layoutName, layout)) return Answered(false, "No such file is made.");
  return Answered(true, tileset.imageSource, MakeSheetPng(TilesNow(), layout, scale, tileset.transparent));
}

// Starts the import of a picture of width x height: its size is judged
// first. The room for its RGBA pixels, row by row, or nullptr with why not.
EMSCRIPTEN_KEEPALIVE uint8_t* kalder_import_room(int width, int height) {
  Importing = Picture{};
  SheetLayout layout;
  std::string error;
  if (!PlaceSheet(width, height, SheetImport{}, layout, error) ||
      !CheckPictureSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), error)) {
    Answered(false, error);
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
  TilePictures tiles;
  std::string note, error;
  const bool done =
      ImportRgbaSheet(Importing.rgba.data(), Importing.width, Importing.height, import, tiles, note, error);
  Importing = Picture{};
  if (!done) return Answered(false, error);
  return Answered(true, note, EncodeTileFile(PackTiles(tiles)));
}

}  // extern "C"
