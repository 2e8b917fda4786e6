#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "hosts/browser_event_map.h"
#include "hosts/scripted_host.h"
#include "hosts/sdl_event_map.h"
#include "machine/keyboard.h"
#include "machine/pc_keys.h"

// Every host turns what the user does into the same machine events: one
// table of actions, each spelled as each host's source reports it, and the
// events the machine must get.

namespace {

using platform::InputEvent;
using platform::PcKey;
using Kind = InputEvent::Kind;

struct Action {
  enum class Do { Move, Press, Release, Type, Key, Ctrl, CtrlArrow, ShiftAlone };
  Do what;
  int16_t x = 0;  // Move, Press, Release: the screen pixel
  int16_t y = 0;
  uint8_t button = 0;     // Press, Release: 0 left, 1 right, 2 middle
  const char* text = "";  // Type: one character, UTF-8
  PcKey key = PcKey::Enter;  // Key, CtrlArrow
  char letter = 0;  // Ctrl: 'A'..'Z'
  bool shift = false;  // Ctrl, CtrlArrow
};

Action Move(int16_t x, int16_t y) { return {Action::Do::Move, x, y}; }
Action Press(uint8_t button, int16_t x, int16_t y) { return {Action::Do::Press, x, y, button}; }
Action Release(uint8_t button, int16_t x, int16_t y) { return {Action::Do::Release, x, y, button}; }
Action Type(const char* text) {
  Action a{Action::Do::Type};
  a.text = text;
  return a;
}
Action Key(PcKey key) {
  Action a{Action::Do::Key};
  a.key = key;
  return a;
}
Action Ctrl(char letter, bool shift = false) {
  Action a{Action::Do::Ctrl};
  a.letter = letter;
  a.shift = shift;
  return a;
}
Action CtrlArrow(PcKey arrow, bool shift = false) {
  Action a{Action::Do::CtrlArrow};
  a.key = arrow;
  a.shift = shift;
  return a;
}

// The machine's shortcut of an arrow key.
uint8_t ArrowShortcut(PcKey arrow) {
  switch (arrow) {
    case PcKey::Up: return platform::kShortcutUp;
    case PcKey::Down: return platform::kShortcutDown;
    case PcKey::Left: return platform::kShortcutLeft;
    default: return platform::kShortcutRight;
  }
}

std::string ShortcutName(uint8_t key) {
  switch (key) {
    case platform::kShortcutUp: return "up";
    case platform::kShortcutDown: return "down";
    case platform::kShortcutLeft: return "left";
    case platform::kShortcutRight: return "right";
    default: return std::string(1, static_cast<char>(key));
  }
}

// Machine events, written short so a mismatch reads plainly.
std::string Describe(const std::deque<InputEvent>& events) {
  std::string text;
  for (const InputEvent& e : events) {
    if (!text.empty()) text += "; ";
    switch (e.kind) {
      case Kind::Motion: text += "move " + std::to_string(e.x) + "," + std::to_string(e.y); break;
      case Kind::ButtonDown: text += "down " + std::to_string(e.button); break;
      case Kind::ButtonUp: text += "up " + std::to_string(e.button); break;
      case Kind::Key: text += "key " + std::to_string(e.character) + "," + std::to_string(e.scanCode); break;
      case Kind::Shortcut: text += std::string("ctrl ") + (e.shift ? "shift " : "") + ShortcutName(e.key); break;
      case Kind::Close: text += "close"; break;
    }
  }
  return text;
}

struct Case {
  Action action;
  const char* events;
};

// In order: the browser follows a button only once it was pressed. Tab and
// the function keys are not here: the page leaves them to the browser.
const Case kCases[] = {
    {Move(100, 50), "move 100,50"},
    {Press(0, 100, 50), "move 100,50; down 0"},
    {Move(101, 52), "move 101,52"},
    {Release(0, 101, 52), "move 101,52; up 0"},
    {Press(1, 639, 479), "move 639,479; down 1"},
    {Release(1, 0, 0), "move 0,0; up 1"},
    {Press(2, 320, 240), "move 320,240; down 2"},
    {Release(2, 320, 240), "move 320,240; up 2"},
    {Type("a"), "key 97,0"},
    {Type("A"), "key 65,0"},
    {Type(" "), "key 32,0"},
    {Type("~"), "key 126,0"},
    {Type("\xC3\xA9"), "key 233,0"},  // e acute, as its Latin-1 byte
    {Type("\xE2\x82\xAC"), ""},       // the euro sign has no byte
    {Key(PcKey::Enter), "key 13,0"},
    {Key(PcKey::Escape), "key 27,0"},
    {Key(PcKey::Backspace), "key 8,0"},
    {Key(PcKey::Home), "key 0,71"},
    {Key(PcKey::Left), "key 0,75"},
    {Key(PcKey::PageDown), "key 0,81"},
    {Key(PcKey::Delete), "key 0,83"},
    {Ctrl('Z'), "ctrl Z"},
    {Ctrl('Z', true), "ctrl shift Z"},
    {Ctrl('Y'), "ctrl Y"},
    {Ctrl('H', true), "ctrl shift H"},
    {Ctrl('X'), "ctrl X"},
    {CtrlArrow(PcKey::Left), "ctrl left"},
    {CtrlArrow(PcKey::Right), "ctrl right"},
    {CtrlArrow(PcKey::Up, true), "ctrl shift up"},
    {CtrlArrow(PcKey::Down), "ctrl down"},
    {Action{Action::Do::ShiftAlone}, ""},
};

class HostUnderTest {
 public:
  virtual ~HostUnderTest() = default;
  virtual const char* Name() const = 0;
  virtual std::deque<InputEvent> Do(const Action& action) = 0;
};

// A window magnified twice with the screen centred in it.
class SdlSource : public HostUnderTest {
 public:
  const char* Name() const override { return "SDL"; }
  std::deque<InputEvent> Do(const Action& a) override {
    std::deque<InputEvent> out;
    for (const SDL_Event& event : Events(a)) platform::TranslateSdlEvent(event, kView, out);
    return out;
  }

 private:
  static constexpr platform::Viewport kView{2, 64, 48};

  static std::vector<SDL_Event> Events(const Action& a) {
    SDL_Event e{};
    switch (a.what) {
      case Action::Do::Move:
        e.type = SDL_MOUSEMOTION;
        e.motion.x = kView.offsetX + 2 * a.x + 1;
        e.motion.y = kView.offsetY + 2 * a.y + 1;
        return {e};
      case Action::Do::Press:
      case Action::Do::Release: {
        const bool down = a.what == Action::Do::Press;
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
        e.button.button = buttons[a.button];
        e.button.x = kView.offsetX + 2 * a.x;
        e.button.y = kView.offsetY + 2 * a.y + 1;
        return {e};
      }
      case Action::Do::Type: {
        // The key press first, then the text it typed.
        const char c = a.text[1] == 0 ? a.text[0] : 0;
        const bool upper = c >= 'A' && c <= 'Z';
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strncpy(text.text.text, a.text, sizeof text.text.text - 1);
        SDL_Keycode sym = SDLK_UNKNOWN;
        if (upper) {
          sym = c - 'A' + 'a';
        } else if (c > 32 && c < 127) {
          sym = c;
        }
        return {KeyDown(sym, static_cast<Uint16>(upper ? KMOD_LSHIFT : KMOD_NONE)), text};
      }
      case Action::Do::Key:
        return {KeyDown(KeySym(a.key), KMOD_NONE)};
      case Action::Do::Ctrl:
        return {KeyDown(SDLK_a + (a.letter - 'A'), static_cast<Uint16>(KMOD_LCTRL | (a.shift ? KMOD_LSHIFT : 0)))};
      case Action::Do::CtrlArrow:
        return {KeyDown(KeySym(a.key), static_cast<Uint16>(KMOD_LCTRL | (a.shift ? KMOD_LSHIFT : 0)))};
      case Action::Do::ShiftAlone:
        return {KeyDown(SDLK_LSHIFT, KMOD_LSHIFT)};
    }
    return {};
  }

  static SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }

  static SDL_Keycode KeySym(PcKey key) {
    switch (key) {
      case PcKey::Enter: return SDLK_RETURN;
      case PcKey::Escape: return SDLK_ESCAPE;
      case PcKey::Backspace: return SDLK_BACKSPACE;
      case PcKey::Home: return SDLK_HOME;
      case PcKey::Up: return SDLK_UP;
      case PcKey::Down: return SDLK_DOWN;
      case PcKey::Left: return SDLK_LEFT;
      case PcKey::Right: return SDLK_RIGHT;
      case PcKey::PageDown: return SDLK_PAGEDOWN;
      case PcKey::Delete: return SDLK_DELETE;
      default: return SDLK_UNKNOWN;
    }
  }
};

// A canvas shown at twice its size, away from the page's corner. Keys come
// as the canvas gets them, or typed into the page's field as a touch
// screen's keyboard types: characters and Backspace as changes of the
// field's text, the other keys as key presses.
class PageSource : public HostUnderTest {
 public:
  explicit PageSource(bool field) : field_(field) {}
  const char* Name() const override { return field_ ? "browser, its field" : "browser"; }
  std::deque<InputEvent> Do(const Action& a) override {
    using Pointer = platform::BrowserEventMap::Pointer;
    std::deque<InputEvent> out;
    const double clientX = kCanvas.left + 2 * a.x + 0.5;
    const double clientY = kCanvas.top + 2 * a.y + 1.5;
    const int domButton[] = {0, 2, 1};  // the page numbers them left, middle, right
    platform::PageKey key;
    switch (a.what) {
      case Action::Do::Move:
        map_.Mouse(Pointer::Move, 0, clientX, clientY, kCanvas, out);
        return out;
      case Action::Do::Press:
        map_.Mouse(Pointer::Down, domButton[a.button], clientX, clientY, kCanvas, out);
        return out;
      case Action::Do::Release:
        map_.Mouse(Pointer::Up, domButton[a.button], clientX, clientY, kCanvas, out);
        return out;
      case Action::Do::Type:
        if (field_) return Edit(map_.FieldText() + a.text);
        key.key = a.text;
        key.shift = a.text[0] >= 'A' && a.text[0] <= 'Z';
        break;
      case Action::Do::Key:
        if (field_ && a.key == PcKey::Backspace) {
          std::string text = map_.FieldText();
          while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
          if (!text.empty()) text.pop_back();
          return Edit(text);
        }
        key.key = KeyName(a.key);
        break;
      case Action::Do::Ctrl:
        letter_[0] = a.shift ? a.letter : static_cast<char>(a.letter - 'A' + 'a');
        code_ = std::string("Key") + a.letter;
        key.key = letter_;
        key.code = code_.c_str();
        key.ctrl = true;
        key.shift = a.shift;
        break;
      case Action::Do::CtrlArrow:
        key.key = KeyName(a.key);
        key.code = key.key;
        key.ctrl = true;
        key.shift = a.shift;
        break;
      case Action::Do::ShiftAlone:
        key.key = "Shift";
        key.code = "ShiftLeft";
        key.shift = true;
        break;
    }
    if (field_) {
      map_.FieldKey(key, out);
    } else {
      map_.Key(key, out);
    }
    return out;
  }

 private:
  static constexpr platform::CanvasRect kCanvas{30, 70, 1280, 960};

  static const char* KeyName(PcKey key) {
    switch (key) {
      case PcKey::Enter: return "Enter";
      case PcKey::Escape: return "Escape";
      case PcKey::Backspace: return "Backspace";
      case PcKey::Home: return "Home";
      case PcKey::Up: return "ArrowUp";
      case PcKey::Down: return "ArrowDown";
      case PcKey::Left: return "ArrowLeft";
      case PcKey::Right: return "ArrowRight";
      case PcKey::PageDown: return "PageDown";
      case PcKey::Delete: return "Delete";
      default: return "Unidentified";
    }
  }

  // A phone's keyboard presses a key it composes with, then changes the
  // field.
  std::deque<InputEvent> Edit(const std::string& text) {
    std::deque<InputEvent> out;
    map_.FieldKey(platform::PageKey{"Unidentified", ""}, out);
    static_cast<void>(map_.FieldChanged(text.c_str(), out));
    return out;
  }

  bool field_;
  platform::BrowserEventMap map_;
  char letter_[2] = {};
  std::string code_;
};

// The script says where a button changes by moving there first, as a user's
// hand does.
class ScriptSource : public HostUnderTest {
 public:
  const char* Name() const override { return "script"; }
  std::deque<InputEvent> Do(const Action& a) override {
    using platform::Button;
    switch (a.what) {
      case Action::Do::Move: host_.Move(a.x, a.y); break;
      case Action::Do::Press: host_.Move(a.x, a.y).Press(static_cast<Button>(a.button)); break;
      case Action::Do::Release: host_.Move(a.x, a.y).Release(static_cast<Button>(a.button)); break;
      case Action::Do::Type: host_.Type(a.text); break;
      case Action::Do::Key: {
        const InputEvent key = platform::KeyEvent(a.key);
        host_.Key(key.character, key.scanCode);
        break;
      }
      case Action::Do::Ctrl: host_.Ctrl(static_cast<uint8_t>(a.letter), a.shift); break;
      case Action::Do::CtrlArrow: host_.Ctrl(ArrowShortcut(a.key), a.shift); break;
      case Action::Do::ShiftAlone: break;
    }
    std::deque<InputEvent> out;
    for (InputEvent e; host_.PollInput(e);) out.push_back(e);
    return out;
  }

 private:
  platform::ScriptedHost host_;
};

TEST(HostConformance, EveryHostGivesTheMachineTheSameEventsForTheSameActions) {
  std::vector<std::unique_ptr<HostUnderTest>> hosts;
  hosts.push_back(std::make_unique<SdlSource>());
  hosts.push_back(std::make_unique<PageSource>(false));
  hosts.push_back(std::make_unique<PageSource>(true));
  hosts.push_back(std::make_unique<ScriptSource>());
  for (const auto& host : hosts) {
    for (size_t i = 0; i < std::size(kCases); ++i) {
      EXPECT_EQ(Describe(host->Do(kCases[i].action)), kCases[i].events) << host->Name() << ", action " << i + 1;
    }
  }
}

}  // namespace
