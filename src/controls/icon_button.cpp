#include "controls/icon_button.h"

#include "controls/text_button.h"
#include "mouse/mouse_state.h"
#include "screen/colours.h"
#include "screen/graph.h"

namespace {
}  // namespace

void IconButton::Init(int16_t x, int16_t y, uint8_t padXValue, uint8_t padYValue, const Text& fileName) {
  sprite.Load(fileName);
  padX = padXValue;
  padY = padYValue;
  Region::Init(x, y, static_cast<int16_t>(x + 2 * padX + sprite.lastColumn + 5),
               static_cast<int16_t>(y + 2 * padY + sprite.lastRow + 5));
  DrawUp();
}

// The bevel's outer right column and bottom row fall on x2 and y2, so of the
// black outline only the top and left edges stay.
void IconButton::DrawUp() {
  SetFillStyle(kSolidFill, kGrey);
  Bar(x1, y1, x2, y2);
  SetColor(kBlack);
  Rectangle(x1, y1, x2, y2);
  DrawRaisedBevel(x1 + 1, y1 + 1, static_cast<int16_t>(2 * padX + sprite.lastColumn + 4),
                  static_cast<int16_t>(2 * padY + sprite.lastRow + 4));
  sprite.Draw(static_cast<int16_t>(x1 + padX + 3), static_cast<int16_t>(y1 + padY + 3));
  raised = 1;
}

// The outermost ring keeps the raised look's colours.
void IconButton::DrawDown() {
  SetFillStyle(kSolidFill, kGrey);
  Bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(kDarkGrey);
  Line(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  Line(x1 + 1, y1 + 2, x2 - 1, y1 + 2);
  Line(x1 + 1, y1 + 3, x1 + 1, y2 - 1);
  Line(x1 + 2, y1 + 3, x1 + 2, y2 - 1);
  sprite.Draw(static_cast<int16_t>(x1 + padX + 5), static_cast<int16_t>(y1 + padY + 5));
  raised = 0;
}

void IconButton::Click(uint16_t frequency, uint16_t duration) {
  MouseHideIfShown();
  DrawDown();
  Beep(frequency, duration);
  DrawUp();
  MouseShowIfHidden();
}
