#pragma once

#include <string>

#include "formats/tile_sheet.h"

// The sheet's data as Aseprite's --data writes it, so the loaders of
// engines that read Aseprite's JSON (Phaser, PixiJS, LOVE and Godot
// importers) read ours unchanged: a frame for each tile in slot order,
// named as the tile's own picture is, then the sheet's meta.
enum class SheetDataForm {
  kArray,  // "frames" is a list, each frame naming itself
  kHash,   // "frames" is an object, each frame under its name
};

struct SheetData {
  std::string setName;  // the frames' names are made of it
  std::string image;    // the sheet's name as written beside the data
  SheetLayout layout = SheetLayout::kSlots;
  int scale = 1;
  SheetPadding padding;
  SheetDataForm form = SheetDataForm::kArray;
};

std::string MakeSheetData(const SheetData& data);
// The names SheetDataForm takes on the command line: "array", "hash".
[[nodiscard]] bool ParseSheetDataForm(const std::string& name, SheetDataForm& form);
