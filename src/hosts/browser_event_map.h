#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "machine/host.h"
#include "machine/keyboard.h"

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

  // programKeys are the shortcuts the program acts on: the page keeps them
  // from the browser, which keeps its own action for any other.
  explicit BrowserEventMap(std::vector<Shortcut> programKeys = {}) : programKeys_(std::move(programKeys)) {
    Reset();
  }

  // A mouse event; button in the page's numbering (0 left, 1 middle,
  // 2 right). True when the page must not act on it: a middle press is the
  // machine's alone and scrolls nothing; any other press lets the canvas
  // take the focus as usual.
  bool Mouse(Pointer kind, int button, double clientX, double clientY, const CanvasRect& canvas,
             std::deque<InputEvent>& out);
  // A finger on the canvas, by the page's number for it: one button, the
  // one the page's switch names (0 left, 1 right) when the finger touches;
  // a tap is a press and a release. Only the finger that touched while no
  // other was the pointer is the pointer: the others, until it lifts, are
  // a hand resting on the screen, not a second mouse.
  void Touch(Pointer kind, long finger, uint8_t switchButton, double clientX, double clientY,
             const CanvasRect& canvas, std::deque<InputEvent>& out);
  // True when the machine takes the key and the page must not act on it
  // (Backspace does not leave the page, the arrows do not scroll it).
  // Tab, the function keys and Alt shortcuts stay the browser's. Ctrl with
  // a letter or an arrow, or the command key (a Mac's Ctrl for shortcuts),
  // reaches the machine as a shortcut, and stays the browser's too unless
  // it is one of programKeys (Ctrl+R must turn the tile, not reload the
  // page).
  bool Key(const PageKey& key, std::deque<InputEvent>& out);

  // The page's text field that a touch screen's keyboard types into.
  // Phone keyboards compose and correct whole words and tell of it only by
  // changing the field's text, so what the field holds is compared with
  // what it held before: each character gone is a Backspace, each one added
  // is typed. The field starts with a mark nobody types, so that Backspace
  // with nothing typed still changes it.
  //
  // What the field is to hold now.
  const std::string& FieldText() const { return field_; }
  // The field's text after the user changed it. True when the field is to
  // be set to FieldText() again (its mark was deleted).
  [[nodiscard]] bool FieldChanged(const char* text, std::deque<InputEvent>& out);
  // A key pressed in the field, taken as Key takes it, except that the keys
  // that edit the field (characters, Backspace) are left to it and reach
  // the machine through FieldChanged. A key the machine takes ends what was
  // typed: the field is then to be set to FieldText() again.
  bool FieldKey(const PageKey& key, std::deque<InputEvent>& out);

  // Forgets the buttons held and what the field held, as when the canvas
  // goes.
  void Reset();

 private:
  void Motion(double clientX, double clientY, bool beyondCanvas, const CanvasRect& canvas,
              std::deque<InputEvent>& out);
  void Button(InputEvent::Kind kind, uint8_t button, double clientX, double clientY, const CanvasRect& canvas,
              std::deque<InputEvent>& out);

  std::vector<Shortcut> programKeys_;
  uint8_t buttonsDown_ = 0;  // bit per button pressed on the canvas
  uint8_t touchButton_ = 0;  // the button the finger held down presses
  bool fingerDown_ = false;  // a finger is the pointer: pointerFinger_
  long pointerFinger_ = 0;
  std::string field_;        // the field's text as the machine was told of it
};

}  // namespace platform
