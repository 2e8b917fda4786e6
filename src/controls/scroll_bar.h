#pragma once

#include <cstdint>

#include "controls/text_button.h"
#include "mouse/drag_outline.h"
#include "mouse/region.h"

enum class ScrollKind : uint8_t { Horizontal, Vertical };

// A value between minimum and maximum shown as the place of a 31-pixel thumb
// in a sunken track, with an arrow button at each end. A horizontal bar has
// its minimum at the left, a vertical one at the bottom. The Region is the
// track; the kind is the object's type, fixed when it is built. Owners read
// position, minimum and maximum directly and may store position before
// SetRange, which then draws the thumb there.
struct ScrollBar : Region {
  uint16_t length = 0;    // along the axis; at 32 or less the thumb cannot travel
  uint8_t thickness = 0;  // across the axis; at least 14
  uint8_t bevel = 0;      // width of the thumb's light and dark edges
  int16_t position = 0;
  int16_t minimum = 0;
  int16_t maximum = 0;
  Region thumb;           // as last drawn, even after it was blanked
  TextButton minButton;   // left of a horizontal bar, below a vertical one
  TextButton maxButton;   // right of a horizontal bar, above a vertical one

  virtual ~ScrollBar() = default;

  // Draws the track and both arrow buttons, then the thumb at position.
  void Init(int16_t x, int16_t y, uint16_t length, uint8_t thickness, uint8_t bevel,
            int16_t position, int16_t minimum, int16_t maximum);
  // Moves the thumb to the place of value and stores it. Values outside
  // minimum..maximum, and every value while the bounds are equal, are
  // ignored without touching the screen or the pointer.
  virtual void SetPosition(int16_t value) = 0;
  // Blanks the thumb, stores the bounds and redraws the thumb at position.
  void SetRange(int16_t minimum, int16_t maximum);
  // Each reads the mouse afresh.
  bool HitMinButton() const;
  bool HitMaxButton() const;
  bool HitThumb() const;
  // Lets the user drag the thumb along the track until stop holds, then
  // snaps it to the value it came to and returns that value. The pointer's
  // ranges are as before afterwards.
  int16_t DragThumb(StopTest stop);

 protected:
  explicit ScrollBar(ScrollKind kind) : kind_(kind) {}
  // The steps both kinds share around drawing the thumb's edges.
  bool CanShow(int16_t value) const;
  // Hides the pointer, blanks the thumb where it was drawn and fills the
  // one of value; returns value's centre.
  int16_t BlankThumbsFor(int16_t value);
  // Stores value with its thumb around centre m and shows the pointer.
  void FinishThumb(int16_t value, int16_t m);

 private:
  void BlankOldThumb() const;
  // How far the thumb's centre travels: length - 32, or none.
  uint16_t Room() const;
  // The thumb's centre along the axis for a value; the bounds must differ.
  int16_t Centre(int16_t value) const;
  // The thumb's rectangle around centre m, across the inside of the track.
  Region ThumbAt(int16_t m) const;

  ScrollKind kind_;
};

struct HorizontalScrollBar : ScrollBar {
  HorizontalScrollBar() : ScrollBar(ScrollKind::Horizontal) {}
  void SetPosition(int16_t value) override;
};

struct VerticalScrollBar : ScrollBar {
  VerticalScrollBar() : ScrollBar(ScrollKind::Vertical) {}
  void SetPosition(int16_t value) override;
};
