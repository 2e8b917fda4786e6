#include "hosts/sdl_event_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "machine/keyboard.h"

namespace {

using platform::InputEvent;
using Kind = InputEvent::Kind;

const platform::Viewport kUnscaled{1, 0, 0};

std::deque<InputEvent> Translate(const SDL_Event& event, const platform::Viewport& view = kUnscaled) {
  std::deque<InputEvent> out;
  platform::TranslateSdlEvent(event, view, out);
  return out;
}

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Button(Uint32 type, Uint8 button, Sint32 x, Sint32 y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The characters of the key events, in order; other events fail the test.
std::string Characters(const std::deque<InputEvent>& events) {
  std::string text;
  for (const InputEvent& e : events) {
    EXPECT_EQ(e.kind, Kind::Key);
    EXPECT_EQ(e.scanCode, 0);
    text += static_cast<char>(e.character);
  }
  return text;
}

TEST(SdlEventMap, TextInputGivesItsCharactersAsTyped) {
  // Shift and the keyboard layout are already applied by SDL.
  EXPECT_EQ(Characters(Translate(Text("a"))), "a");
  EXPECT_EQ(Characters(Translate(Text("A"))), "A");
  EXPECT_EQ(Characters(Translate(Text("~"))), "~");
  EXPECT_EQ(Characters(Translate(Text(" "))), " ");
  EXPECT_EQ(Characters(Translate(Text("TILES.COL"))), "TILES.COL");
}

TEST(SdlEventMap, TextInputKeepsLatin1AndDropsWhatNeedsMoreThanOneByte) {
  EXPECT_EQ(Characters(Translate(Text("\xC3\xA9"))), "\xE9");            // e acute
  EXPECT_EQ(Characters(Translate(Text("a\xE2\x82\xAC" "b"))), "ab");   // euro sign dropped
  EXPECT_EQ(Characters(Translate(Text("\xF0\x9F\x98\x80" "c"))), "c");  // emoji dropped
  EXPECT_EQ(Characters(Translate(Text("\xC2\x85"))), "");               // a C1 control
}

TEST(SdlEventMap, ControlKeysGiveTheirCharacter) {
  struct Case {
    SDL_Keycode sym;
    uint8_t character;
  };
  for (const Case& c : std::vector<Case>{{SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27},
                                         {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9}}) {
    const auto out = Translate(KeyDown(c.sym));
    ASSERT_EQ(out.size(), 1u) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(out[0].kind, Kind::Key);
    EXPECT_EQ(out[0].character, c.character) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(out[0].scanCode, 0);
  }
}

TEST(SdlEventMap, KeysWithoutCharacterGiveZeroAndScanCode) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    uint8_t scanCode;
  };
  for (const Case& c : std::vector<Case>{{SDLK_HOME, KMOD_NONE, 71},
                                         {SDLK_LEFT, KMOD_NONE, 75},
                                         {SDLK_RIGHT, KMOD_NONE, 77},
                                         {SDLK_END, KMOD_NONE, 79},
                                         {SDLK_DELETE, KMOD_NONE, 83},
                                         {SDLK_DELETE, KMOD_SHIFT, 83},
                                         {SDLK_UP, KMOD_NONE, 72},
                                         {SDLK_PAGEDOWN, KMOD_NONE, 81},
                                         {SDLK_F1, KMOD_NONE, 59},
                                         {SDLK_F10, KMOD_NONE, 68},
                                         {SDLK_KP_7, KMOD_NONE, 71},       // keypad Home
                                         {SDLK_KP_PERIOD, KMOD_NONE, 83}}) {  // keypad Del
    const auto out = Translate(KeyDown(c.sym, c.mod));
    ASSERT_EQ(out.size(), 1u) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(out[0].kind, Kind::Key);
    EXPECT_EQ(out[0].character, 0);
    EXPECT_EQ(out[0].scanCode, c.scanCode) << SDL_GetKeyName(c.sym);
  }
}

TEST(SdlEventMap, KeysThatArriveAsTextOrBelongToTheHostGiveNothing) {
  // A letter's character comes with its text input event, not its key press.
  EXPECT_TRUE(Translate(KeyDown(SDLK_a)).empty());
  EXPECT_TRUE(Translate(KeyDown(SDLK_a, KMOD_SHIFT)).empty());
  // With Num Lock on the keypad types digits, which come as text.
  EXPECT_TRUE(Translate(KeyDown(SDLK_KP_7, KMOD_NUM)).empty());
  EXPECT_TRUE(Translate(KeyDown(SDLK_F11)).empty());
  EXPECT_TRUE(Translate(KeyDown(SDLK_LSHIFT)).empty());
}

TEST(SdlEventMap, CtrlWithALetterOrAnArrowIsAShortcutAndNothingElse) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    uint8_t key;
    bool shift;
  };
  const Case shortcuts[] = {
      {SDLK_z, KMOD_LCTRL, 'Z', false},
      {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, 'Z', true},
      {SDLK_y, KMOD_LCTRL | KMOD_CAPS | KMOD_NUM, 'Y', false},
      {SDLK_a, KMOD_RCTRL, 'A', false},
      {SDLK_LEFT, KMOD_LCTRL, platform::kShortcutLeft, false},
      {SDLK_RIGHT, KMOD_RCTRL | KMOD_NUM, platform::kShortcutRight, false},
      {SDLK_UP, KMOD_LCTRL | KMOD_RSHIFT, platform::kShortcutUp, true},
      {SDLK_DOWN, KMOD_LCTRL, platform::kShortcutDown, false},
      {SDLK_KP_4, KMOD_LCTRL, platform::kShortcutLeft, false},  // keypad, Num Lock off
  };
  for (const Case& c : shortcuts) {
    const auto out = Translate(KeyDown(c.sym, c.mod));
    ASSERT_EQ(out.size(), 1u) << c.sym;
    EXPECT_EQ(out[0].kind, Kind::Shortcut);
    EXPECT_EQ(out[0].key, c.key);
    EXPECT_EQ(out[0].shift, c.shift);
  }
  // AltGr (Ctrl and Alt together on some systems) types characters.
  EXPECT_TRUE(Translate(KeyDown(SDLK_z, KMOD_LCTRL | KMOD_RALT)).empty());
  EXPECT_TRUE(Translate(KeyDown(SDLK_z, KMOD_LCTRL | KMOD_MODE)).empty());
  EXPECT_TRUE(Translate(KeyDown(SDLK_z, KMOD_LCTRL | KMOD_LGUI)).empty());
  // Ctrl with a key that is not a letter stays that key.
  const auto enter = Translate(KeyDown(SDLK_RETURN, KMOD_LCTRL));
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].kind, Kind::Key);
  EXPECT_EQ(enter[0].character, 13);
  EXPECT_TRUE(Translate(KeyDown(SDLK_1, KMOD_LCTRL)).empty());
  // With Num Lock on the keypad's 4 is a digit, no arrow.
  EXPECT_TRUE(Translate(KeyDown(SDLK_KP_4, KMOD_LCTRL | KMOD_NUM)).empty());
}

TEST(SdlEventMap, ButtonMovesToWhereItHappenedFirst) {
  const platform::Viewport view{2, 64, 48};
  const auto down = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 64 + 2 * 100 + 1, 48 + 2 * 50), view);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].kind, Kind::Motion);
  EXPECT_EQ(down[0].x, 100);
  EXPECT_EQ(down[0].y, 50);
  EXPECT_EQ(down[1].kind, Kind::ButtonDown);
  EXPECT_EQ(down[1].button, 1);

  const auto up = Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 0), view);
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0].x, 0);  // in the black bar: clamped to the screen
  EXPECT_EQ(up[1].kind, Kind::ButtonUp);
  EXPECT_EQ(up[1].button, 2);

  const auto left = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 70, 50), view);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[1].button, 0);

  EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 70, 50), view).empty());
}

TEST(SdlEventMap, MotionIsInScreenPixels) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 192 + 639;
  event.motion.y = 144 + 479;
  const auto out = Translate(event, platform::Viewport{1, 192, 144});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Motion);
  EXPECT_EQ(out[0].x, 639);
  EXPECT_EQ(out[0].y, 479);
}

}  // namespace
