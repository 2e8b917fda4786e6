#include "hosts/sdl_picture_window.h"

#include <SDL.h>

#include <algorithm>

#include "machine/ega_palette.h"

namespace platform {
namespace {

// The window opens at this magnification of the picture; the user may
// make it any size.
constexpr int kOpeningScale = 4;

// Right of the other window, or left of it, at its top; where neither has
// room, at the display's right edge, over the other window's right side
// and so over its slots rather than its grid.
SDL_Point PlaceBeside(SDL_Window* beside, int width) {
  SDL_Point at{static_cast<int>(SDL_WINDOWPOS_UNDEFINED), static_cast<int>(SDL_WINDOWPOS_UNDEFINED)};
  SDL_Rect usable;
  if (!beside || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(beside), &usable) != 0) return at;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(beside, &x, &y);
  SDL_GetWindowSize(beside, &w, &h);
  constexpr int kGap = 8;
  if (x + w + kGap + width <= usable.x + usable.w) {
    at = {x + w + kGap, y};
  } else if (x - kGap - width >= usable.x) {
    at = {x - kGap - width, y};
  } else {
    at = {std::max(usable.x, usable.x + usable.w - width), y};
  }
  return at;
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
    const int width = picture.width * kOpeningScale;
    const SDL_Point at = PlaceBeside(beside_, width);
    window_ = SDL_CreateWindow(title_.c_str(), at.x, at.y, width, picture.height * kOpeningScale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      // No window to be had: the view is closed, as the user could close it.
      open_ = false;
      return;
    }
    id_ = SDL_GetWindowID(window_);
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
    case SDL_WINDOWEVENT_SIZE_CHANGED: Draw(); break;
    case SDL_WINDOWEVENT_EXPOSED: SDL_UpdateWindowSurface(window_); break;
    default: break;
  }
  return true;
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
