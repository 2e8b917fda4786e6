#include "controls/scroll_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "mouse/mouse_state.h"
#include "screen/colours.h"
#include "screen/graph.h"

namespace {

// Arrows of the PC character set.
constexpr char kArrowUp = 24;
constexpr char kArrowDown = 25;
constexpr char kArrowRight = 26;
constexpr char kArrowLeft = 27;

// The thumb is 31 pixels long, so its centre travels length - 32 pixels.
constexpr int16_t kThumbHalf = 15;
constexpr uint16_t kThumbRoom = 32;

// Nearest integer, halves away from zero.
long Nearest(double value) { return std::lround(value); }

void SolidGrey(const Region& r) {
  SetFillStyle(kSolidFill, kGrey);
  Bar(r.x1, r.y1, r.x2, r.y2);
}
}  // namespace

void ScrollBar::Init(int16_t x, int16_t y, uint16_t trackLength, uint8_t trackThickness, uint8_t thumbBevel,
                     int16_t value, int16_t low, int16_t high) {
  x1 = x;
  y1 = y;
  length = trackLength;
  thickness = trackThickness;
  bevel = thumbBevel;
  position = value;
  minimum = low;
  maximum = high;
  const int16_t l = static_cast<int16_t>(length);
  const int16_t t = thickness;
  // Pads that make the arrow buttons as thick as the track.
  const uint8_t v = static_cast<uint8_t>(thickness / 2 - 7);
  const int16_t buttonSpan = static_cast<int16_t>(2 * v + 18);  // the button plus a 3-pixel gap

  SetFillStyle(kSolidFill, kGrey);
  if (kind_ == ScrollKind::Horizontal) {
    x2 = x + l;
    y2 = y + t;
    Bar(x + 1, y + 1, x2 - 1, y2 - 1);
    SetColor(kDarkGrey);
    Line(x, y, x2 - 1, y);
    Line(x, y + 1, x, y2);
    SetColor(kWhite);
    Line(x + 1, y2, x2, y2);
    Line(x2, y2 - 1, x2, y);
    minButton.Init(x - buttonSpan, y, v, v, std::string(1, kArrowLeft));
    maxButton.Init(x2 + 4, y, v, v, std::string(1, kArrowRight));
  } else {
    x2 = x + t;
    y2 = y + l;
    Bar(x + 1, y + 1, x2 - 1, y2 - 1);
    SetColor(kDarkGrey);
    Line(x, y, x2, y);
    Line(x, y + 1, x, y2);
    SetColor(kWhite);
    Line(x + 1, y2, x2, y2);
    Line(x2, y2 - 1, x2, y + 1);
    minButton.Init(x, y2 + 4, v, v, std::string(1, kArrowDown));
    maxButton.Init(x, y - buttonSpan, v, v, std::string(1, kArrowUp));
  }
  SetPosition(position);
}

bool ScrollBar::CanShow(int16_t value) const {
  return value >= minimum && value <= maximum && minimum != maximum;
}

uint16_t ScrollBar::Room() const { return length > kThumbRoom ? static_cast<uint16_t>(length - kThumbRoom) : 0; }

int16_t ScrollBar::Centre(int16_t value) const {
  // The quotient first, then scaled: this order decides the halves.
  const double fraction = static_cast<double>(value - minimum) / std::abs(maximum - minimum);
  const long t = Nearest(fraction * Room());
  if (kind_ == ScrollKind::Horizontal) return static_cast<int16_t>(x1 + 16 + t);
  return static_cast<int16_t>(y1 + length - 16 - t);
}

Region ScrollBar::ThumbAt(int16_t m) const {
  Region r;
  if (kind_ == ScrollKind::Horizontal) {
    r.Init(m - kThumbHalf, y1 + 1, m + kThumbHalf, static_cast<int16_t>(y1 + thickness - 1));
  } else {
    r.Init(x1 + 1, m - kThumbHalf, static_cast<int16_t>(x1 + thickness - 1), m + kThumbHalf);
  }
  return r;
}

// Where the thumb was drawn, not where the present bounds would put the
// stored value: that may lie far outside the track. Only the inside of the
// track is blanked, whatever the bar showed before its Init.
void ScrollBar::BlankOldThumb() const {
  Region old;
  old.Init(std::max<int16_t>(thumb.x1, x1 + 1), std::max<int16_t>(thumb.y1, y1 + 1),
           std::min<int16_t>(thumb.x2, x2 - 1), std::min<int16_t>(thumb.y2, y2 - 1));
  if (old.x1 <= old.x2 && old.y1 <= old.y2) SolidGrey(old);
}

int16_t ScrollBar::BlankThumbsFor(int16_t value) {
  MouseHide();
  BlankOldThumb();
  const int16_t m = Centre(value);
  SolidGrey(ThumbAt(m));
  return m;
}

void ScrollBar::FinishThumb(int16_t value, int16_t m) {
  position = value;
  const Region r = ThumbAt(m);
  thumb.Init(r.x1, r.y1, r.x2, r.y2);
  MouseShow();
}

// Two raised halves split at the centre line m; the black bottom edge is
// one line thicker than the others.
void HorizontalScrollBar::SetPosition(int16_t value) {
  if (!CanShow(value)) return;
  const int16_t m = BlankThumbsFor(value);
  const int16_t top = y1 + 1;
  const int16_t bottom = static_cast<int16_t>(y1 + thickness - 1);
  // The thumb's ends and the columns either side of its centre line.
  const int16_t left = m - 15, right = m + 15;
  const int16_t leftInner = m - 1, rightInner = m + 1, rightEdge = m + 14;
  SetColor(kWhite);
  for (int16_t k = 0; k < bevel; ++k) Line(left + k, top, left + k, bottom - k);
  for (int16_t k = 0; k < bevel; ++k) Line(left, top + k, leftInner - k, top + k);
  for (int16_t k = 0; k < bevel; ++k) Line(rightInner + k, top, rightInner + k, bottom - k);
  for (int16_t k = 0; k < bevel; ++k) Line(rightInner, top + k, rightEdge - k, top + k);
  SetColor(kBlack);
  for (int16_t k = 0; k < bevel; ++k) Line(m - k, top + k, m - k, bottom);
  for (int16_t k = 0; k <= bevel; ++k) Line(left + k, bottom - k, m, bottom - k);
  for (int16_t k = 0; k <= bevel; ++k) Line(m + k, bottom - k, right, bottom - k);
  for (int16_t k = 0; k < bevel; ++k) Line(right - k, bottom, right - k, top + k);
  FinishThumb(value, m);
}

void VerticalScrollBar::SetPosition(int16_t value) {
  if (!CanShow(value)) return;
  const int16_t m = BlankThumbsFor(value);
  const int16_t left = x1 + 1;
  const int16_t right = static_cast<int16_t>(x1 + thickness - 1);
  // The thumb's ends and the row below its centre line.
  const int16_t top = m - 15, bottom = m + 15, lowerInner = m + 1;
  SetColor(kWhite);
  for (int16_t k = 0; k < bevel; ++k) Line(left, top + k, right - k, top + k);
  for (int16_t k = 0; k < bevel; ++k) Line(left + k, top, left + k, m - k);
  for (int16_t k = 0; k < bevel; ++k) Line(left, lowerInner + k, right - k, lowerInner + k);
  for (int16_t k = 0; k < bevel; ++k) Line(left + k, lowerInner, left + k, bottom - k);
  SetColor(kBlack);
  for (int16_t k = 0; k < bevel; ++k) Line(right - k, top + k, right - k, m);
  for (int16_t k = 0; k < bevel; ++k) Line(left + k, m - k, right, m - k);
  for (int16_t k = 0; k < bevel; ++k) Line(right - k, lowerInner + k, right - k, bottom);
  for (int16_t k = 0; k < bevel; ++k) Line(left + k, bottom - k, right, bottom - k);
  FinishThumb(value, m);
}

void ScrollBar::SetRange(int16_t low, int16_t high) {
  BlankOldThumb();
  minimum = low;
  maximum = high;
  SetPosition(position);
}

bool ScrollBar::HitMinButton() const { return minButton.Contains(); }
bool ScrollBar::HitMaxButton() const { return maxButton.Contains(); }
bool ScrollBar::HitThumb() const { return thumb.Contains(); }

int16_t ScrollBar::DragThumb(StopTest stop) {
  const bool horizontal = kind_ == ScrollKind::Horizontal;
  const int16_t start = position;
  const int16_t c0 = horizontal ? thumb.x1 + kThumbHalf : thumb.y1 + kThumbHalf;
  const int16_t minX = MouseState.MinX, maxX = MouseState.MaxX;
  const int16_t minY = MouseState.MinY, maxY = MouseState.MaxY;

  // Keep the thumb inside the track: it fills the track across the axis,
  // so the range across shrinks to the pointer's own coordinate.
  const int16_t px = static_cast<int16_t>(MouseState.X);
  const int16_t py = static_cast<int16_t>(MouseState.Y);
  MouseSetXRange(static_cast<int16_t>(x1 + 1 + (px - thumb.x1)), static_cast<int16_t>(x2 - 1 - (thumb.x2 - px)));
  MouseSetYRange(static_cast<int16_t>(y1 + 1 + (py - thumb.y1)), static_cast<int16_t>(y2 - 1 - (thumb.y2 - py)));
  DragOutline(thumb, stop);

  const int16_t c1 = horizontal ? thumb.x1 + kThumbHalf : thumb.y1 + kThumbHalf;
  // Moving a vertical thumb up raises the value.
  const int32_t d = horizontal ? c1 - c0 : c0 - c1;
  const int32_t product = d * std::abs(maximum - minimum);
  // A track with no room to travel leaves the value as it was.
  const long step = Room() == 0 ? 0 : Nearest(static_cast<double>(product) / Room());
  int16_t n = static_cast<int16_t>(static_cast<uint16_t>(start + step));  // the sum wraps in 16 bits
  if (n < minimum) n = minimum;
  if (n > maximum) n = maximum;

  position = n;
  MouseHide();
  SetPosition(n);
  MouseShow();
  MouseSetXRange(minX, maxX);
  MouseSetYRange(minY, maxY);
  return n;
}
