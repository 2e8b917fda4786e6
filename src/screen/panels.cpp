#include "screen/panels.h"

#include "screen/colours.h"
#include "screen/graph.h"

namespace {

void UseDefaultTextStyle() { SetTextStyle(0, 0, 1); }
}  // namespace

void StartGraphics() {
  InitGraph(kDetect, "C:\\BP\\BGI");
  GraphResult();  // read once, as the driver expects; the first drawing reports failure
}

void ClearScreen() { DrawPanel(0, 0, GetMaxX(), GetMaxY(), 2, 2); }

void DrawPanel(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t insetX, uint8_t insetY) {
  const int16_t x2 = x + w;
  const int16_t y2 = y + h;
  const FillSettings saved = GetFillSettings();

  SetFillStyle(kSolidFill, kGrey);
  Bar(x + 1, y + 1, x2 - 1, y2 - 1);
  SetColor(kWhite);
  Line(x, y, x2 - 1, y);
  Line(x, y + 1, x, y2);
  SetColor(kDarkGrey);
  Line(x + 1, y2, x2, y2);
  Line(x2, y2 - 1, x2, y + 1);

  const int16_t left = static_cast<int16_t>(x + 1 + insetX);
  const int16_t right = static_cast<int16_t>(x2 - 1 - insetX);
  const int16_t top = static_cast<int16_t>(y + 1 + insetY);
  const int16_t bottom = static_cast<int16_t>(y2 - 1 - insetY);
  SetColor(kWhite);
  Line(left, bottom, right, bottom);
  Line(right, bottom - 1, right, top);
  SetColor(kDarkGrey);
  Line(left, top, right - 1, top);
  Line(left, top + 1, left, bottom);

  SetFillStyle(saved.pattern, saved.color);
}

void DrawSunkenFrame(int16_t x, int16_t y, int16_t w, int16_t h) {
  SetColor(kDarkGrey);
  Line(x, y, x + w, y);
  Line(x, y, x, y + h);
  SetColor(kWhite);
  Line(x + w, y + h, x, y + h);
  Line(x + w, y + h, x + w, y);
}

void DrawStrip(int16_t x, int16_t y, int16_t w, uint8_t h) {
  SetFillStyle(kSolidFill, kGrey);
  Bar(x, y + 1, x + w, y + h);
  SetColor(kWhite);
  Line(x, y, x + w, y);
  SetColor(kDarkGrey);
  const int16_t below = static_cast<int16_t>(y + h + 1);
  Line(x, below, x + w, below);
}

void DrawGroupBox(int16_t x, int16_t y, int16_t w, int16_t h, const std::string& caption, uint8_t captionColour) {
  UseDefaultTextStyle();
  const uint16_t tw = TextWidth(caption);
  // Compared unsigned: a negative width always widens the box.
  if (static_cast<uint16_t>(tw + 10) >= static_cast<uint16_t>(w)) w = static_cast<int16_t>(tw + 20);
  const uint16_t pad = caption.empty() ? 0 : 10;
  const int16_t m = static_cast<int16_t>(static_cast<uint16_t>(w - tw - pad) >> 1);

  const int16_t right = x + w;
  const int16_t bottom = y + h;

  SetColor(captionColour);
  OutTextXY(static_cast<int16_t>(x + m + 5), y - 3, caption);
  SetColor(kBlack);
  Line(x, y, x + m, y);
  Line(x, y, x, bottom);
  Line(x + 2, bottom - 1, right - 1, bottom - 1);
  Line(right - 1, bottom - 1, right - 1, y + 1);
  Line(right, y, right - m, y);
  SetColor(kWhite);
  Line(x + 1, y + 1, x + m, y + 1);
  Line(x + 1, y + 1, x + 1, bottom - 1);
  Line(x + 1, bottom, right, bottom);
  Line(right, bottom, right, y + 1);
  Line(right - 1, y + 1, right - m, y + 1);
}

void FillGrey(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SetFillStyle(kSolidFill, kGrey);
  Bar(x1, y1, x2, y2);
}

void DrawWindowFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& caption) {
  const int16_t w = x2 - x1;
  const int16_t h = y2 - y1;
  if (!caption.empty()) {
    DrawGroupBox(x1, y1, w, h, caption, kBlack);
  } else {
    DrawPanel(x1, y1, w, h, 2, 2);
  }
}

void DrawLabel(int16_t x, int16_t y, const std::string& text, uint8_t colour) {
  UseDefaultTextStyle();
  FillGrey(x, y, static_cast<int16_t>(x + TextWidth(text)), static_cast<int16_t>(y + TextHeight(text)));
  SetColor(colour);
  OutTextXY(x, y, text);
}
