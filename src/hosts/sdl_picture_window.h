#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "machine/indexed_image.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

struct XPictureCells;

// A second window beside the screen's, for a picture the program hands:
// magnified by the largest whole factor that fits it, centred on black. The
// user may resize it within the display, or close it; the screen's window
// is not touched.
class SdlPictureWindow {
 public:
  SdlPictureWindow();
  ~SdlPictureWindow();
  SdlPictureWindow(const SdlPictureWindow&) = delete;
  SdlPictureWindow& operator=(const SdlPictureWindow&) = delete;

  // SDL's video must be started. The window itself comes with the first
  // picture, at four times its size, or two or one where only that has room
  // beside the window beside.
  void Open(const std::string& title, SDL_Window* beside);
  // Hides the window. It is kept until the end, not destroyed: SDL wakes
  // its own event wait with an X event sent to one of its windows, and one
  // that meets a destroyed window ends the process.
  void Close();
  bool IsOpen() const { return open_; }
  void Show(const IndexedImage& picture);
  // True when the event was one of this window's own (closed, resized,
  // uncovered), taken here.
  bool Take(const SDL_Event& event);
  // Whether windowId is this window's.
  bool Owns(uint32_t windowId) const { return window_ && windowId == id_; }

 private:
  void KeepWithinDisplay();
  void Draw();
  void DrawIntoSurface();

  // Under X the display draws the picture's cells itself, so the window
  // holds no pixels here, however large the user makes it; elsewhere the
  // picture goes into the window's pixels.
  std::unique_ptr<XPictureCells> xCells_;

  bool open_ = false;
  std::string title_;
  SDL_Window* beside_ = nullptr;
  SDL_Window* window_ = nullptr;
  uint32_t id_ = 0;
  IndexedImage picture_;
};

}  // namespace platform
