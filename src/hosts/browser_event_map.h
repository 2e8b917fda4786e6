#pragma once

#include <cstdint>
#include <deque>

#include "machine/host.h"

namespace platform {

// Where the canvas lies on the page, in the page's CSS pixels.
struct CanvasRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The fields of a page key event the machine's input depends on.
struct PageKey {
  const char* key = "";   // the DOM key: the character typed, or the key's name
  const char* code = "";  // the DOM code: the key's place, "KeyA" and so on
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;
};

// What the page's pointer, touch and key events mean to the machine: the
// browser host's translation, apart from the page so that it runs anywhere.
// Presses start on the canvas; moves and releases are followed over the
// whole page while a button pressed on the canvas is held, held to the
// canvas's edge, so a drag that leaves the canvas still ends.
class BrowserEventMap {
 public:
  enum class Pointer : uint8_t { Move, Down, Up };

  // A mouse event; button in the page's numbering (0 left, 1 middle,
  // 2 right).
  void Mouse(Pointer kind, int button, double clientX, double clientY, const CanvasRect& canvas,
             std::deque<InputEvent>& out);
  // A finger on the canvas: one button, the one the page's switch names
  // (0 left, 1 right) when the finger touches; a tap is a press and a
  // release.
  void Touch(Pointer kind, uint8_t switchButton, double clientX, double clientY, const CanvasRect& canvas,
             std::deque<InputEvent>& out);
  // True when the machine takes the key and the page must not act on it
  // (Backspace does not leave the page, the arrows do not scroll it).
  // Tab, the function keys and Alt shortcuts stay the browser's; Ctrl with
  // a letter, or the command key (a Mac's Ctrl for shortcuts), reaches the
  // machine as a shortcut and stays the browser's too.
  bool Key(const PageKey& key, std::deque<InputEvent>& out);
  // Forgets the buttons held, as when the canvas goes.
  void Reset() { buttonsDown_ = 0; }

 private:
  void Motion(double clientX, double clientY, bool beyondCanvas, const CanvasRect& canvas,
              std::deque<InputEvent>& out);
  void Button(InputEvent::Kind kind, uint8_t button, double clientX, double clientY, const CanvasRect& canvas,
              std::deque<InputEvent>& out);

  uint8_t buttonsDown_ = 0;  // bit per button pressed on the canvas
  uint8_t touchButton_ = 0;  // the button the finger held down presses
};

}  // namespace platform
