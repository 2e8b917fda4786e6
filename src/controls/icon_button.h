#pragma once

#include <cstdint>

#include "controls/sprite.h"
#include "mouse/region.h"
#include "screen/counted_text.h"

// A push button whose face is a Sprite. Its size follows from the sprite and
// the pads and is fixed when it is built; callers test it as a Region.
struct IconButton : Region {
  uint8_t padX = 0;
  uint8_t padY = 0;
  Sprite sprite;
  uint8_t raised = 1;

  // Loads the sprite from the file and paints the button raised.
  void Init(int16_t x, int16_t y, uint8_t padX, uint8_t padY, const Text& fileName);
  void DrawUp();
  void DrawDown();
  // Pressed, held by Beep, raised again. The pointer is hidden only if it
  // was shown and shown again if it is hidden, so it is visible afterwards.
  void Click(uint16_t frequency, uint16_t duration);
};
