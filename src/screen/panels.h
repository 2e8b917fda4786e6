#pragma once

#include <cstdint>
#include <string>

// Graphics start-up and the drawing routines of the grey three-dimensional
// look: light grey surfaces, white lit edges, dark grey shadows, black
// etched lines. Size form x, y, w, h covers x..x+w by y..y+h; corner form
// x1, y1, x2, y2 includes both corners.

void StartGraphics();
void ClearScreen();
void DrawPanel(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t insetX, uint8_t insetY);
void DrawSunkenFrame(int16_t x, int16_t y, int16_t w, int16_t h);
void DrawStrip(int16_t x, int16_t y, int16_t w, uint8_t h);
void DrawGroupBox(int16_t x, int16_t y, int16_t w, int16_t h, const std::string& caption, uint8_t captionColour);
void FillGrey(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawWindowFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& caption);
void DrawLabel(int16_t x, int16_t y, const std::string& text, uint8_t colour);
