#include "controls/text_button.h"

#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/colours.h"
#include "screen/graph.h"

namespace {

constexpr uint16_t kLowestTone = 19;

// The caption's box: the built-in font at size 1, 8 pixels high even for an
// empty caption.
void MeasureCaption(const Text& caption, int16_t& width, int16_t& height) {
  SetTextStyle(0, 0, 1);
  width = static_cast<int16_t>(TextWidth(caption));
  height = static_cast<int16_t>(TextHeight(caption));
}

// Paints the raised look and gives back the right and bottom edges it used.
void PaintRaised(const TextButton& button, int16_t& right, int16_t& bottom) {
  const uint16_t saved = GetColor();
  int16_t tw = 0, th = 0;
  MeasureCaption(button.caption, tw, th);
  right = static_cast<int16_t>(button.x1 + 2 * button.padX + tw + 6);
  bottom = static_cast<int16_t>(button.y1 + 2 * button.padY + th + 6);
  SetColor(kBlack);
  Rectangle(button.x1, button.y1, right, bottom);
  SetFillStyle(kSolidFill, kGrey);
  Bar(button.x1 + 1, button.y1 + 1, right - 1, bottom - 1);
  DrawRaisedBevel(button.x1 + 1, button.y1 + 1, static_cast<int16_t>(2 * button.padX + tw + 4),
                  static_cast<int16_t>(2 * button.padY + th + 4));
  SetColor(kBlack);
  OutTextXY(static_cast<int16_t>(button.x1 + button.padX + 4), static_cast<int16_t>(button.y1 + button.padY + 4),
            button.caption);
  SetColor(saved);
}

}  // namespace

void DrawRaisedBevel(int16_t x, int16_t y, int16_t w, int16_t h) {
  const int16_t right = x + w;
  const int16_t bottom = y + h;
  SetColor(kWhite);
  Line(x, y, right - 1, y);
  Line(x, y + 1, right - 2, y + 1);
  Line(x, y + 2, x, bottom - 1);
  Line(x + 1, y + 2, x + 1, bottom - 2);
  SetColor(kDarkGrey);
  Line(x, bottom, right, bottom);
  Line(x + 1, bottom - 1, right, bottom - 1);
  Line(right - 1, bottom - 2, right - 1, y + 1);
  Line(right, bottom - 2, right, y);
}

void Beep(uint16_t frequency, uint16_t duration) {
  if (frequency >= kLowestTone) Sound(frequency);
  Delay(duration);
  NoSound();
}

void TextButton::Init(int16_t x, int16_t y, uint8_t padXValue, uint8_t padYValue, const Text& text) {
  x1 = x;
  y1 = y;
  padX = padXValue;
  padY = padYValue;
  caption = text;
  raised = 1;
  PaintRaised(*this, x2, y2);
}

void TextButton::DrawUp() {
  int16_t right = 0, bottom = 0;
  PaintRaised(*this, right, bottom);
  raised = 1;
}

void TextButton::DrawDown() {
  const uint16_t saved = GetColor();
  int16_t tw = 0, th = 0;
  MeasureCaption(caption, tw, th);
  const int16_t right = static_cast<int16_t>(x1 + 2 * padX + tw + 6);
  const int16_t bottom = static_cast<int16_t>(y1 + 2 * padY + th + 6);
  SetColor(kBlack);
  Rectangle(x1, y1, right, bottom);
  SetFillStyle(kSolidFill, kGrey);
  Bar(x1 + 1, y1 + 1, right - 1, bottom - 1);
  SetColor(kDarkGrey);
  Line(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  Line(x1 + 1, y1 + 2, x2 - 1, y1 + 2);
  Line(x1 + 1, y1 + 3, x1 + 1, y2 - 1);
  Line(x1 + 2, y1 + 3, x1 + 2, y2 - 1);
  SetColor(kBlack);
  OutTextXY(static_cast<int16_t>(x1 + padX + 6), static_cast<int16_t>(y1 + padY + 6), caption);
  SetColor(saved);
  raised = 0;
}

void TextButton::Click(uint16_t frequency, uint16_t duration) {
  MouseHide();
  DrawDown();
  Beep(frequency, duration);
  DrawUp();
  MouseShow();
}
