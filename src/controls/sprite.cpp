#include "controls/sprite.h"

#include "controls/built_in_sprites.h"
#include "controls/text_reader.h"
#include "runtime/runtime.h"
#include "screen/colours.h"
#include "screen/graph.h"

namespace {

// Space is transparent; every other character counts from "A" = black, in
// eight bits, so code 64 is transparent too and "a".."z" give 32 and more.
uint8_t CellValue(uint8_t character) {
  if (character == ' ') return Sprite::kTransparent;
  return static_cast<uint8_t>(character - 'A');
}

// The file in the current directory wins; without one, the built-in copy.
TextReader OpenSpriteFile(const Text& fileName) {
  if (std::FILE* file = OpenFile(fileName, "rb")) return TextReader(file);
  if (const BuiltInFile* builtIn = FindBuiltInSprite(fileName)) return TextReader(builtIn->data, builtIn->size);
  return TextReader();
}

// The cells hold 76 x 76; a larger size in the file is cut to that, as a
// longer picture line is cut to the width.
uint8_t CutToCells(int16_t number) {
  const uint8_t stored = static_cast<uint8_t>(number);
  return stored < Sprite::kMaxSize ? stored : Sprite::kMaxSize - 1;
}

}  // namespace

void Sprite::Load(const Text& fileName) {
  TextReader file = OpenSpriteFile(fileName);
  Read(file);
}

void Sprite::Read(TextReader& file) {
  lastColumn = CutToCells(file.ReadInteger());
  file.SkipLine();
  lastRow = CutToCells(file.ReadInteger());
  file.SkipLine();
  for (int i = 0; i <= lastRow; ++i) {
    for (int j = 0; j <= lastColumn; ++j) cells[i][j] = CellValue(file.ReadChar());
    file.SkipLine();
  }
}

void Sprite::Draw(int16_t x, int16_t y) const {
  for (int16_t i = 0; i <= lastRow; ++i) {
    for (int16_t j = 0; j <= lastColumn; ++j) {
      if (cells[i][j] != kTransparent) PutPixel(x + j, y + i, cells[i][j]);
    }
  }
}

void Sprite::DrawMirrored(int16_t x, int16_t y) const {
  const int16_t right = x + lastColumn;
  for (int16_t i = 0; i <= lastRow; ++i) {
    for (int16_t j = 0; j <= lastColumn; ++j) {
      if (cells[i][j] != kTransparent) PutPixel(right - j, y + i, cells[i][j]);
    }
  }
}

void Sprite::Erase(int16_t x, int16_t y) const {
  SetFillStyle(kSolidFill, kGrey);
  Bar(x, y, x + lastColumn, y + lastRow);
}
