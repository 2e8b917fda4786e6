#include "formats/sheet_data.h"

#include "formats/json_text.h"
#include "formats/tile_split.h"

namespace {

std::string Number(int value) { return std::to_string(value); }

std::string Rect(const SheetRect& r) {
  return "{ \"x\": " + Number(r.x) + ", \"y\": " + Number(r.y) + ", \"w\": " + Number(r.w) + ", \"h\": " +
         Number(r.h) + " }";
}

std::string Size(int w, int h) { return "{ \"w\": " + Number(w) + ", \"h\": " + Number(h) + " }"; }

// A frame's fields after its name; the tiles are never trimmed or turned.
std::string FrameFields(const SheetRect& frame) {
  const SheetRect whole{0, 0, frame.w, frame.h};
  return "    \"frame\": " + Rect(frame) +
         ",\n"
         "    \"rotated\": false,\n"
         "    \"trimmed\": false,\n"
         "    \"spriteSourceSize\": " +
         Rect(whole) + ",\n    \"sourceSize\": " + Size(frame.w, frame.h) + ",\n    \"duration\": 100\n";
}

}  // namespace

std::string MakeSheetData(const SheetData& data) {
  const bool hash = data.form == SheetDataForm::kHash;
  std::string json = hash ? "{ \"frames\": {\n" : "{ \"frames\": [\n";
  for (int index = 0; index < kTileFileCount; ++index) {
    const std::string name = JsonString(TilePictureName(data.setName, index));
    const SheetRect frame = TileFrame(data.layout, data.scale, data.padding, index);
    json += hash ? "   " + name + ": {\n" : "   {\n    \"filename\": " + name + ",\n";
    json += FrameFields(frame);
    json += index + 1 < kTileFileCount ? "   },\n" : "   }\n";
  }
  const SheetRect area = SheetArea(data.layout, data.scale, data.padding);
  json += hash ? " },\n" : " ],\n";
  json += " \"meta\": {\n"
          "  \"app\": \"coltool\",\n"
          "  \"version\": \"" KALDER_VERSION "\",\n"
          "  \"image\": " +
          JsonString(data.image) +
          ",\n"
          "  \"format\": \"I8\",\n"
          "  \"size\": " +
          Size(area.w, area.h) + ",\n  \"scale\": \"" + Number(data.scale) +
          "\",\n"
          "  \"frameTags\": []\n"
          " }\n"
          "}\n";
  return json;
}

bool ParseSheetDataForm(const std::string& name, SheetDataForm& form) {
  if (name == "array") {
    form = SheetDataForm::kArray;
  } else if (name == "hash") {
    form = SheetDataForm::kHash;
  } else {
    return false;
  }
  return true;
}
