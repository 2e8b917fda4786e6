// Writes the places on the editor's screen that the shell and Python tests
// and benchmarks point at, from the editor's own geometry: as shell
// variables (bash arrays for rows of places) and as one JSON object with
// the same names.
// Usage: screen_places PLACES.sh PLACES.json
#include <cctype>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "editor/tile_preview.h"
#include "support/editor_places.h"

namespace {

struct Place {
  std::string name;
  std::vector<int> values;
  bool list;
};

Place One(const std::string& name, int value) { return {name, {value}, false}; }

template <typename At>
Place Row(const std::string& name, int first, int count, At at) {
  Place place{name, {}, true};
  for (int i = first; i < first + count; ++i) place.values.push_back(at(i));
  return place;
}

std::vector<Place> Places() {
  return {
      One("grid_left", kGridLeft),
      One("grid_top", kGridTop),
      One("cell_width", kCellWidth),
      One("cell_height", kCellHeight),
      Row("grid_x", 0, kGridSize, GridCellX),
      Row("grid_y", 0, kGridSize, GridCellY),
      Row("palette_x", 0, kPaletteSize, PaletteCellX),
      Row("palette_y", 0, kPaletteSize, PaletteCellY),
      One("tile_size", kGridSize),
      Row("slot_left", 1, kSlotCount, [](int k) { return SlotLeft(static_cast<uint8_t>(k)); }),
      Row("slot_top", 1, kSlotCount, [](int k) { return SlotTop(static_cast<uint8_t>(k)); }),
      Row("slot_x", 1, kSlotCount, SlotX),
      Row("slot_y", 1, kSlotCount, SlotY),
      One("tool_quit", ToolX(Tool::Quit)),
      One("tool_load", ToolX(Tool::Load)),
      One("tool_clear", ToolX(Tool::Clear)),
      One("tool_fill", ToolX(Tool::Fill)),
      One("tool_move", ToolX(Tool::Move)),
      One("tool_save", ToolX(Tool::Save)),
      One("tool_y", kToolY),
      One("indicator_left_x", IndicatorFieldX(true)),
      One("indicator_y", kIndicatorFieldY),
      One("horizontal_handle_y", kHorizontalHandleY),
      One("vertical_handle_x", kVerticalHandleX),
      One("save_dialog_left", kSaveDialogLeft),
      One("save_dialog_top", kSaveDialogTop),
      Row("file_x", 1, kLoadDialogColumns, FileEntryX),
      Row("file_y", 0, kLoadDialogRows, FileEntryY),
      One("column_down_arrow_x", kColumnDownArrowX),
      One("column_down_arrow_y", kColumnDownArrowY),
      One("dialog_close_x", kDialogCloseX),
      One("dialog_close_y", kDialogCloseY),
      Row("indicator_x", 0, 2, [](int field) { return IndicatorFieldX(field == 0); }),
      One("indicator_y", kIndicatorFieldY),
      // The preview's picture: the current tile repeat x repeat times from
      // repeat_left, over the twelve as a sheet of sheet_columns from sheet_top.
      One("preview_width", kPreviewWidth),
      One("preview_height", kPreviewHeight),
      One("preview_repeat", kPreviewRepeat),
      One("preview_repeat_left", kPreviewRepeatLeft),
      One("preview_sheet_top", kPreviewSheetTop),
      One("preview_sheet_columns", kPreviewSheetColumns),
  };
}

std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void WriteShell(std::ostream& out, const std::vector<Place>& places) {
  out << "# Written by screen_places from the editor's geometry.\n";
  for (const Place& place : places) {
    out << Upper(place.name) << '=';
    if (place.list) out << '(';
    for (size_t i = 0; i < place.values.size(); ++i) out << (i ? " " : "") << place.values[i];
    if (place.list) out << ')';
    out << '\n';
  }
}

void WriteJson(std::ostream& out, const std::vector<Place>& places) {
  out << "{\n";
  for (size_t p = 0; p < places.size(); ++p) {
    const Place& place = places[p];
    out << "  \"" << place.name << "\": ";
    if (place.list) out << '[';
    for (size_t i = 0; i < place.values.size(); ++i) out << (i ? ", " : "") << place.values[i];
    if (place.list) out << ']';
    out << (p + 1 < places.size() ? ",\n" : "\n");
  }
  out << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: screen_places PLACES.sh PLACES.json\n";
    return 2;
  }
  const std::vector<Place> places = Places();
  std::ofstream shell(argv[1]), json(argv[2]);
  WriteShell(shell, places);
  WriteJson(json, places);
  shell.close();
  json.close();
  if (!shell || !json) {
    std::cerr << "screen_places: cannot write " << argv[1] << " or " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
