#include "hosts/sdl_picture_window.h"

#include <SDL.h>

#include <algorithm>

#include "machine/ega_palette.h"

namespace platform {
namespace {

// The window opens at this magnification of the picture; the user may
// make it any size.
constexpr int kOpeningScale = 4;

}  // namespace

bool SdlPictureWindow::Open(const std::string& title) {
  if (window_) return true;
  const int width = std::max(picture_.width, 1) * kOpeningScale;
  const int height = std::max(picture_.height, 1) * kOpeningScale;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  id_ = SDL_GetWindowID(window_);
  Draw();
  return true;
}

void SdlPictureWindow::Close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  id_ = 0;
}

void SdlPictureWindow::Show(const IndexedImage& picture) {
  const bool resized = picture.width != picture_.width || picture.height != picture_.height;
  picture_ = picture;
  if (window_ && resized && picture.width > 0) {
    SDL_SetWindowSize(window_, picture.width * kOpeningScale, picture.height * kOpeningScale);
  }
  Draw();
}

bool SdlPictureWindow::Take(const SDL_Event& event) {
  if (!window_) return false;
  uint32_t window = 0;
  switch (event.type) {
    case SDL_WINDOWEVENT: window = event.window.windowID; break;
    case SDL_MOUSEMOTION: window = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: window = event.button.windowID; break;
    case SDL_MOUSEWHEEL: window = event.wheel.windowID; break;
    default: return false;
  }
  if (window != id_) return false;
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE: Close(); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: Draw(); break;
      case SDL_WINDOWEVENT_EXPOSED: SDL_UpdateWindowSurface(window_); break;
      default: break;
    }
  }
  return true;
}

void SdlPictureWindow::Draw() {
  if (!window_) return;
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
