#include "platform/sdl_event_map.h"

#include <SDL.h>

#include <cstdint>

#include "platform/keyboard.h"

namespace platform {
namespace {

struct KeyCode {
  SDL_Keycode sym;
  uint8_t character;
  uint8_t scanCode;
};

// Keys whose meaning SDL does not deliver as text input.
constexpr KeyCode kKeys[] = {
    {SDLK_RETURN, 13, 0},     {SDLK_KP_ENTER, 13, 0},  {SDLK_ESCAPE, 27, 0},
    {SDLK_BACKSPACE, 8, 0},   {SDLK_TAB, 9, 0},        {SDLK_HOME, 0, kScanHome},
    {SDLK_UP, 0, 72},         {SDLK_PAGEUP, 0, 73},    {SDLK_LEFT, 0, kScanLeft},
    {SDLK_RIGHT, 0, kScanRight}, {SDLK_END, 0, kScanEnd}, {SDLK_DOWN, 0, 80},
    {SDLK_PAGEDOWN, 0, 81},   {SDLK_INSERT, 0, 82},    {SDLK_DELETE, 0, kScanDelete},
    {SDLK_F1, 0, 59},         {SDLK_F2, 0, 60},        {SDLK_F3, 0, 61},
    {SDLK_F4, 0, 62},         {SDLK_F5, 0, 63},        {SDLK_F6, 0, 64},
    {SDLK_F7, 0, 65},         {SDLK_F8, 0, 66},        {SDLK_F9, 0, 67},
    {SDLK_F10, 0, 68},
};

// With Num Lock off the keypad is the cursor block; with it on, its digits
// arrive as text.
constexpr KeyCode kKeypad[] = {
    {SDLK_KP_7, 0, kScanHome}, {SDLK_KP_8, 0, 72}, {SDLK_KP_9, 0, 73},
    {SDLK_KP_4, 0, kScanLeft}, {SDLK_KP_6, 0, kScanRight}, {SDLK_KP_1, 0, kScanEnd},
    {SDLK_KP_2, 0, 80},        {SDLK_KP_3, 0, 81}, {SDLK_KP_0, 0, 82},
    {SDLK_KP_PERIOD, 0, kScanDelete},
};

InputEvent Key(uint8_t character, uint8_t scanCode) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.character = character;
  event.scanCode = scanCode;
  return event;
}

void TranslateKeyDown(const SDL_KeyboardEvent& key, std::deque<InputEvent>& out) {
  for (const KeyCode& k : kKeys) {
    if (k.sym == key.keysym.sym) {
      out.push_back(Key(k.character, k.scanCode));
      return;
    }
  }
  if (key.keysym.mod & KMOD_NUM) return;
  for (const KeyCode& k : kKeypad) {
    if (k.sym == key.keysym.sym) {
      out.push_back(Key(k.character, k.scanCode));
      return;
    }
  }
}

// Text input is UTF-8. The machine's characters are single bytes: ASCII
// 32..126 as it is, U+00A0..U+00FF as its Latin-1 byte; anything else is
// dropped whole.
void TranslateText(const char* text, std::deque<InputEvent>& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    if (*s >= 32 && *s <= 126) {
      out.push_back(Key(*s, 0));
      ++s;
    } else if ((*s == 0xC2 || *s == 0xC3) && (s[1] & 0xC0) == 0x80) {
      const uint8_t code = static_cast<uint8_t>((*s & 0x03) << 6 | (s[1] & 0x3F));
      if (code >= 0xA0) out.push_back(Key(code, 0));
      s += 2;
    } else {
      ++s;
      while ((*s & 0xC0) == 0x80) ++s;  // the rest of a character we drop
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
      TranslateText(event.text.text, out);
      break;
    case SDL_MOUSEMOTION:
      out.push_back(Motion(view, event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(event.button, view, out);
      break;
    case SDL_QUIT:
      out.push_back(InputEvent{InputEvent::Kind::Close});
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(InputEvent{InputEvent::Kind::Close});
      break;
    default:
      break;
  }
}

}  // namespace platform
