#include "hosts/sdl_event_map.h"

#include <SDL.h>

#include <cstdint>

#include "machine/keyboard.h"
#include "machine/pc_keys.h"

namespace platform {
namespace {

struct KeyCode {
  SDL_Keycode sym;
  PcKey key;
};

// Keys whose meaning SDL does not deliver as text input.
constexpr KeyCode kKeys[] = {
    {SDLK_RETURN, PcKey::Enter},   {SDLK_KP_ENTER, PcKey::Enter}, {SDLK_ESCAPE, PcKey::Escape},
    {SDLK_BACKSPACE, PcKey::Backspace}, {SDLK_TAB, PcKey::Tab},   {SDLK_HOME, PcKey::Home},
    {SDLK_UP, PcKey::Up},          {SDLK_PAGEUP, PcKey::PageUp},  {SDLK_LEFT, PcKey::Left},
    {SDLK_RIGHT, PcKey::Right},    {SDLK_END, PcKey::End},        {SDLK_DOWN, PcKey::Down},
    {SDLK_PAGEDOWN, PcKey::PageDown}, {SDLK_INSERT, PcKey::Insert}, {SDLK_DELETE, PcKey::Delete},
    {SDLK_F1, PcKey::F1},          {SDLK_F2, PcKey::F2},          {SDLK_F3, PcKey::F3},
    {SDLK_F4, PcKey::F4},          {SDLK_F5, PcKey::F5},          {SDLK_F6, PcKey::F6},
    {SDLK_F7, PcKey::F7},          {SDLK_F8, PcKey::F8},          {SDLK_F9, PcKey::F9},
    {SDLK_F10, PcKey::F10},
};

// With Num Lock off the keypad is the cursor block; with it on, its digits
// arrive as text.
constexpr KeyCode kKeypad[] = {
    {SDLK_KP_7, PcKey::Home}, {SDLK_KP_8, PcKey::Up},    {SDLK_KP_9, PcKey::PageUp},
    {SDLK_KP_4, PcKey::Left}, {SDLK_KP_6, PcKey::Right}, {SDLK_KP_1, PcKey::End},
    {SDLK_KP_2, PcKey::Down}, {SDLK_KP_3, PcKey::PageDown}, {SDLK_KP_0, PcKey::Insert},
    {SDLK_KP_PERIOD, PcKey::Delete},
};

struct ShortcutArrow {
  SDL_Keycode sym;
  uint8_t key;
  bool keypad;  // an arrow only with Num Lock off
};

constexpr ShortcutArrow kArrows[] = {
    {SDLK_UP, kShortcutUp, false},   {SDLK_DOWN, kShortcutDown, false}, {SDLK_LEFT, kShortcutLeft, false},
    {SDLK_RIGHT, kShortcutRight, false}, {SDLK_KP_8, kShortcutUp, true}, {SDLK_KP_2, kShortcutDown, true},
    {SDLK_KP_4, kShortcutLeft, true},  {SDLK_KP_6, kShortcutRight, true},
};

// The shortcut of a key pressed with Ctrl: the letter on the key, whatever
// Shift and Caps Lock do, or an arrow; 0 for any other key.
uint8_t ShortcutKey(const SDL_Keysym& keysym) {
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return static_cast<uint8_t>('A' + (keysym.sym - SDLK_a));
  for (const ShortcutArrow& arrow : kArrows) {
    if (arrow.sym == keysym.sym && !(arrow.keypad && (keysym.mod & KMOD_NUM))) return arrow.key;
  }
  return 0;
}

// Ctrl with a letter or an arrow, Shift or not, and no Alt (AltGr types
// characters on some layouts).
bool TranslateShortcut(const SDL_KeyboardEvent& key, std::deque<InputEvent>& out) {
  const Uint16 mod = key.keysym.mod;
  if (!(mod & KMOD_CTRL) || (mod & (KMOD_ALT | KMOD_GUI | KMOD_MODE))) return false;
  const uint8_t shortcut = ShortcutKey(key.keysym);
  if (shortcut == 0) return false;
  out.push_back(ShortcutEvent(shortcut, (mod & KMOD_SHIFT) != 0));
  return true;
}

void TranslateKeyDown(const SDL_KeyboardEvent& key, std::deque<InputEvent>& out) {
  if (TranslateShortcut(key, out)) return;
  for (const KeyCode& k : kKeys) {
    if (k.sym == key.keysym.sym) {
      out.push_back(KeyEvent(k.key));
      return;
    }
  }
  if (key.keysym.mod & KMOD_NUM) return;
  for (const KeyCode& k : kKeypad) {
    if (k.sym == key.keysym.sym) {
      out.push_back(KeyEvent(k.key));
      return;
    }
  }
}

InputEvent Motion(const Viewport& view, int windowX, int windowY) {
  const ScreenPoint p = WindowToScreen(view, windowX, windowY);
  InputEvent event;
  event.kind = InputEvent::Kind::Motion;
  event.x = p.x;
  event.y = p.y;
  return event;
}

void TranslateButton(const SDL_MouseButtonEvent& b, const Viewport& view, std::deque<InputEvent>& out) {
  uint8_t button;
  switch (b.button) {
    case SDL_BUTTON_LEFT: button = 0; break;
    case SDL_BUTTON_RIGHT: button = 1; break;
    case SDL_BUTTON_MIDDLE: button = 2; break;
    default: return;
  }
  out.push_back(Motion(view, b.x, b.y));
  InputEvent event;
  event.kind = b.state == SDL_PRESSED ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
  event.button = button;
  out.push_back(event);
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, const Viewport& view, std::deque<InputEvent>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
      TranslateKeyDown(event.key, out);
      break;
    case SDL_TEXTINPUT:
      AppendTypedText(event.text.text, out);
      break;
    case SDL_MOUSEMOTION:
      out.push_back(Motion(view, event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(event.button, view, out);
      break;
    default:
      break;
  }
}

}  // namespace platform
