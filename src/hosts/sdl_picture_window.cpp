#include "hosts/sdl_picture_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <array>
#include <vector>

#include "hosts/sdl_window_icon.h"
#include "hosts/sdl_x_window.h"
#include "machine/ega_palette.h"

namespace platform {
namespace {

// The window opens at the first of these magnifications of the picture
// that has room beside the other window; the user may make it any size
// the display holds.
constexpr int kOpeningScales[] = {4, 2, 1};

struct Placement {
  SDL_Rect rect;
  bool placed;  // at a place of its own; otherwise wherever the system puts it
};

// Right of the other window, or left of it, at its top, at the largest
// scale that has room there; where none has, at the display's right edge
// at the first scale, over the other window's right side and so over its
// slots rather than its grid.
Placement PlaceBeside(SDL_Window* beside, int pictureWidth, int pictureHeight) {
  SDL_Rect usable;
  if (!beside || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(beside), &usable) != 0) {
    return {{0, 0, pictureWidth * kOpeningScales[0], pictureHeight * kOpeningScales[0]}, false};
  }
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(beside, &x, &y);
  SDL_GetWindowSize(beside, &w, &h);
  constexpr int kGap = 8;
  for (const int scale : kOpeningScales) {
    const int width = pictureWidth * scale;
    const int height = pictureHeight * scale;
    if (y + height > usable.y + usable.h) continue;
    if (x + w + kGap + width <= usable.x + usable.w) return {{x + w + kGap, y, width, height}, true};
    if (x - kGap - width >= usable.x) return {{x - kGap - width, y, width, height}, true};
  }
  const int width = pictureWidth * kOpeningScales[0];
  return {{std::max(usable.x, usable.x + usable.w - width), y, width, pictureHeight * kOpeningScales[0]}, true};
}

// The picture in a window of width x height: magnified by the largest whole
// factor that fits, at least one, and centred.
struct Layout {
  int scale;
  int left;
  int top;
};

Layout Fit(const IndexedImage& picture, int width, int height) {
  const int scale = std::max(1, std::min(width / picture.width, height / picture.height));
  return {scale, (width - picture.width * scale) / 2, (height - picture.height * scale) / 2};
}

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)
// The display's own drawing of a window's cells.
struct XPictureCells {
  Display* display;
  Window window;
  GC gc;
  std::array<unsigned long, 16> colours;

  ~XPictureCells() { XFreeGC(display, gc); }
};

namespace {

// An 8-bit channel's value in the bits of mask, its top bits where the
// mask has fewer.
unsigned long AtMask(uint8_t value, unsigned long mask) {
  unsigned shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  unsigned bits = 0;
  while (mask >> (shift + bits) & 1) ++bits;
  const unsigned long channel = value;
  const unsigned long placed = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
  return placed << shift;
}

// The display's drawing of window's cells, or none where the window is
// not an X window or its colours cannot be had.
std::unique_ptr<XPictureCells> MakeXCells(SDL_Window* window) {
  const XWindowOf x = X11WindowOf(window);
  if (!x.display) return nullptr;
  Display* display = x.display;
  const Window xWindow = x.window;
  // SDL's windows have a true colour visual, or a direct colour one whose
  // colour map it fills with the identity ramp: a colour's pixel is its
  // channels at the visual's masks, as in the window's own pixels.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xWindow, &attributes)) return nullptr;
  const Visual& visual = *attributes.visual;
  if (visual.c_class != TrueColor && visual.c_class != DirectColor) return nullptr;
  if (visual.red_mask == 0 || visual.green_mask == 0 || visual.blue_mask == 0) return nullptr;
  std::array<unsigned long, 16> colours{};
  for (size_t c = 0; c < kEgaPalette.size(); ++c) {
    colours[c] = AtMask(kEgaPalette[c].r, visual.red_mask) | AtMask(kEgaPalette[c].g, visual.green_mask) |
                 AtMask(kEgaPalette[c].b, visual.blue_mask);
  }
  GC gc = XCreateGC(display, xWindow, 0, nullptr);
  if (!gc) return nullptr;
  return std::unique_ptr<XPictureCells>(new XPictureCells{display, xWindow, gc, colours});
}

// Fills rect of the window in colour, where it is not empty.
void FillX(const XPictureCells& x, int left, int top, int width, int height, unsigned long colour) {
  if (width <= 0 || height <= 0) return;
  XSetForeground(x.display, x.gc, colour);
  XFillRectangle(x.display, x.window, x.gc, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// The picture into a window of width x height as rectangles of one colour
// each, a row's run of like pixels at a time, on black around it.
void DrawX(const XPictureCells& x, const IndexedImage& picture, int width, int height) {
  const Layout at = Fit(picture, width, height);
  const int right = at.left + picture.width * at.scale;
  const int bottom = at.top + picture.height * at.scale;
  const unsigned long black = x.colours[0];
  FillX(x, 0, 0, width, at.top, black);
  FillX(x, 0, bottom, width, height - bottom, black);
  FillX(x, 0, at.top, at.left, bottom - at.top, black);
  FillX(x, right, at.top, width - right, bottom - at.top, black);
  std::array<std::vector<XRectangle>, 16> runs;
  for (int y = 0; y < picture.height; ++y) {
    for (int x0 = 0; x0 < picture.width;) {
      const uint8_t colour = picture.pixels[picture.At(x0, y)] & 15;
      int x1 = x0 + 1;
      while (x1 < picture.width && (picture.pixels[picture.At(x1, y)] & 15) == colour) ++x1;
      runs[colour].push_back(XRectangle{static_cast<short>(at.left + x0 * at.scale),
                                        static_cast<short>(at.top + y * at.scale),
                                        static_cast<unsigned short>((x1 - x0) * at.scale),
                                        static_cast<unsigned short>(at.scale)});
      x0 = x1;
    }
  }
  for (size_t c = 0; c < runs.size(); ++c) {
    if (runs[c].empty()) continue;
    XSetForeground(x.display, x.gc, x.colours[c]);
    XFillRectangles(x.display, x.window, x.gc, runs[c].data(), static_cast<int>(runs[c].size()));
  }
  XFlush(x.display);
}

}  // namespace
#else
struct XPictureCells {};

namespace {

std::unique_ptr<XPictureCells> MakeXCells(SDL_Window*) { return nullptr; }
void DrawX(const XPictureCells&, const IndexedImage&, int, int) {}

}  // namespace
#endif

void SdlPictureWindow::Open(const std::string& title, SDL_Window* beside) {
  open_ = true;
  title_ = title;
  beside_ = beside;
}

SdlPictureWindow::SdlPictureWindow() = default;

SdlPictureWindow::~SdlPictureWindow() {
  xCells_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

void SdlPictureWindow::Close() {
  if (window_) SDL_HideWindow(window_);
  open_ = false;
}

void SdlPictureWindow::Show(const IndexedImage& picture) {
  if (!open_ || picture.width <= 0 || picture.height <= 0) return;
  picture_ = picture;
  if (!window_) {
    const Placement at = PlaceBeside(beside_, picture.width, picture.height);
    const int x = at.placed ? at.rect.x : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    const int y = at.placed ? at.rect.y : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    window_ = SDL_CreateWindow(title_.c_str(), x, y, at.rect.w, at.rect.h, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      // No window to be had: the view is closed, as the user could close it.
      open_ = false;
      return;
    }
    id_ = SDL_GetWindowID(window_);
    xCells_ = MakeXCells(window_);
    SetWindowIcon(window_);
    KeepWithinDisplay();
    // The keys stay with the other window, where the user works.
    if (beside_) SDL_SetWindowInputFocus(beside_);
  } else if (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) {
    SDL_ShowWindow(window_);
    if (beside_) SDL_SetWindowInputFocus(beside_);
  }
  Draw();
}

bool SdlPictureWindow::Take(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || !Owns(event.window.windowID)) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: Close(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      KeepWithinDisplay();
      Draw();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (xCells_) {
        Draw();
      } else {
        SDL_UpdateWindowSurface(window_);
      }
      break;
    default: break;
  }
  return true;
}

// A window larger than the display would show nothing more, and its pixels
// would cost memory and time at every picture: window managers are told the
// largest size, and a window made larger without one is brought back. One
// as wide or as high as the display is put wholly on it, where it can be
// seen whole.
void SdlPictureWindow::KeepWithinDisplay() {
  SDL_Rect display;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  SDL_SetWindowMaximumSize(window_, display.w, display.h);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w < display.w && h < display.h) return;
  w = std::min(w, display.w);
  h = std::min(h, display.h);
  SDL_SetWindowSize(window_, w, h);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_SetWindowPosition(window_, std::clamp(x, display.x, display.x + display.w - w),
                        std::clamp(y, display.y, display.y + display.h - h));
}

void SdlPictureWindow::Draw() {
  if (!window_ || !open_) return;
  if (!xCells_) {
    DrawIntoSurface();
    return;
  }
  if (picture_.width <= 0 || picture_.height <= 0) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  DrawX(*xCells_, picture_, width, height);
}

void SdlPictureWindow::DrawIntoSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (picture_.width > 0 && picture_.height > 0) {
    const auto [scale, left, top] = Fit(picture_, surface->w, surface->h);
    Uint32 colours[16];
    for (size_t c = 0; c < kEgaPalette.size(); ++c) {
      colours[c] = SDL_MapRGB(surface->format, kEgaPalette[c].r, kEgaPalette[c].g, kEgaPalette[c].b);
    }
    for (int y = 0; y < picture_.height; ++y) {
      for (int x = 0; x < picture_.width; ++x) {
        SDL_Rect cell{left + x * scale, top + y * scale, scale, scale};
        SDL_FillRect(surface, &cell, colours[picture_.pixels[static_cast<size_t>(y * picture_.width + x)] & 15]);
      }
    }
  }
  SDL_UpdateWindowSurface(window_);
}

}  // namespace platform
