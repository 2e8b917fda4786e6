#pragma once

#include <memory>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

// Sends parts of a window's pixels to its X window without the round trip
// SDL makes after each update: the pixels go into the request as it is
// made, so they may be drawn over as soon as it returns, and the display
// draws them in the order of the requests, ahead of whatever comes after.
// For a few small parts (the arrow's old and new place) that costs far
// less than SDL's shared memory and its wait for the display.
class SdlXWindowRows {
 public:
  SdlXWindowRows();
  ~SdlXWindowRows();
  SdlXWindowRows(const SdlXWindowRows&) = delete;
  SdlXWindowRows& operator=(const SdlXWindowRows&) = delete;

  // For window, until the next Attach; nullptr, or a window that is not an
  // X window, leaves every part to SDL.
  void Attach(SDL_Window* window);
  // Whether the display takes surface, the window's pixels, as it is.
  bool Takes(const SDL_Surface& surface) const;
  // Sends rect of surface, which the display takes; Flush sends what was
  // put on its way.
  void Put(const SDL_Surface& surface, const SDL_Rect& rect);
  void Flush();

 private:
  struct XWindow;
  std::unique_ptr<XWindow> x_;
};

}  // namespace platform
