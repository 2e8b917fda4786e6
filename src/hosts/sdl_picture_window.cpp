#include "hosts/sdl_picture_window.h"

#include <SDL.h>

#include <algorithm>

#include "hosts/sdl_window_icon.h"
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

}  // namespace

void SdlPictureWindow::Open(const std::string& title, SDL_Window* beside) {
  open_ = true;
  title_ = title;
  beside_ = beside;
}

SdlPictureWindow::~SdlPictureWindow() {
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
    case SDL_WINDOWEVENT_EXPOSED: SDL_UpdateWindowSurface(window_); break;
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
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (picture_.width > 0 && picture_.height > 0) {
    const int scale = std::max(1, std::min(surface->w / picture_.width, surface->h / picture_.height));
    const int left = (surface->w - picture_.width * scale) / 2;
    const int top = (surface->h - picture_.height * scale) / 2;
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
