#pragma once

#include <cstdint>
#include <string>

#include "machine/indexed_image.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

// A second window beside the screen's, for a picture the program hands:
// magnified by the largest whole factor that fits it, centred on black. The
// user may resize or close it; the screen's window is not touched.
class SdlPictureWindow {
 public:
  SdlPictureWindow() = default;
  ~SdlPictureWindow() { Close(); }
  SdlPictureWindow(const SdlPictureWindow&) = delete;
  SdlPictureWindow& operator=(const SdlPictureWindow&) = delete;

  // SDL's video must be started; false when no window can be had.
  bool Open(const std::string& title);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  void Show(const IndexedImage& picture);
  // True when the event belongs to this window and was taken here: all but
  // its keys, which are the program's whichever window has the focus.
  bool Take(const SDL_Event& event);

 private:
  void Draw();

  SDL_Window* window_ = nullptr;
  uint32_t id_ = 0;
  IndexedImage picture_;
};

}  // namespace platform
