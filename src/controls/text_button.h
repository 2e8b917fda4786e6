#pragma once

#include <cstdint>

#include "mouse/region.h"
#include "screen/counted_text.h"

// The raised two-pixel bevel of the box (x, y)-(x + width, y + height): white
// along the top and left, dark grey along the bottom and right. Leaves the
// colour at dark grey.
void DrawRaisedBevel(int16_t x, int16_t y, int16_t width, int16_t height);

// Holds the program for duration milliseconds with the speaker sounding at
// frequency hertz; at 18 Hz and below the speaker is left alone, so a click
// with frequency 0 is a silent hold of the pressed look.
void Beep(uint16_t frequency, uint16_t duration);

// A push button with a one-line caption in the 8 x 8 font. Its size follows
// from the caption and the pads; callers test it as a Region.
struct TextButton : Region {
  uint8_t padX = 0;
  uint8_t padY = 0;
  Text caption;
  uint8_t raised = 1;

  void Init(int16_t x, int16_t y, uint8_t padX, uint8_t padY, const Text& caption);
  void DrawUp();
  void DrawDown();
  // Pressed, held by Beep, raised again; hides and shows the pointer
  // unconditionally, so a pointer hidden before stays hidden.
  void Click(uint16_t frequency, uint16_t duration);
};
