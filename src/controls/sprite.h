#pragma once

#include <cstdint>

#include "screen/counted_text.h"

class TextReader;

// A small picture read from a sprite file, one cell per pixel: a colour, or
// kTransparent where the background is to show through.
struct Sprite {
  static constexpr int kMaxSize = 76;
  static constexpr uint8_t kTransparent = 255;

  uint8_t lastColumn = 0;
  uint8_t lastRow = 0;
  uint8_t cells[kMaxSize][kMaxSize] = {};  // [row][column]

  // Reads the file of that name in the current directory; when there is
  // none, the built-in file of that name. Never fails: what cannot be read
  // comes out as end-of-file cells, at worst a single cell.
  void Load(const Text& fileName);
  // The picture as a sprite file gives it, from wherever the reader reads.
  void Read(TextReader& file);
  void Draw(int16_t x, int16_t y) const;
  // Mirrored left to right in the same box.
  void DrawMirrored(int16_t x, int16_t y) const;
  // The whole box light grey, transparent cells included.
  void Erase(int16_t x, int16_t y) const;
};
