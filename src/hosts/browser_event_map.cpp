#include "hosts/browser_event_map.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "machine/graphics.h"
#include "machine/pc_keys.h"

namespace platform {
namespace {

// DOM key names of the keys that type no character. Tab and the function
// keys are not among them: they stay the browser's, to move the focus on
// and for its own shortcuts.
struct NamedKey {
  const char* name;
  PcKey key;
};
constexpr NamedKey kNamedKeys[] = {
    {"Enter", PcKey::Enter},         {"Escape", PcKey::Escape},   {"Backspace", PcKey::Backspace},
    {"Home", PcKey::Home},           {"ArrowUp", PcKey::Up},      {"PageUp", PcKey::PageUp},
    {"ArrowLeft", PcKey::Left},      {"ArrowRight", PcKey::Right}, {"End", PcKey::End},
    {"ArrowDown", PcKey::Down},      {"PageDown", PcKey::PageDown}, {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},
};

// True when text holds exactly one UTF-8 character.
bool OneCharacter(const char* text) {
  if (text[0] == 0) return false;
  const char* s = text + 1;
  while ((*s & 0xC0) == 0x80) ++s;
  return *s == 0;
}

struct ShortcutArrow {
  const char* name;
  uint8_t key;
};
constexpr ShortcutArrow kArrows[] = {
    {"ArrowUp", kShortcutUp},
    {"ArrowDown", kShortcutDown},
    {"ArrowLeft", kShortcutLeft},
    {"ArrowRight", kShortcutRight},
};

// The shortcut of a key pressed with Ctrl: the letter it types on a Latin
// layout, else the one at its place on a US keyboard, or an arrow; 0 for
// any other key.
uint8_t ShortcutKey(const PageKey& key) {
  const char c = key.key[0] != 0 && key.key[1] == 0 ? key.key[0] : 0;
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c);
  if (std::strncmp(key.code, "Key", 3) == 0 && key.code[3] >= 'A' && key.code[3] <= 'Z' && key.code[4] == 0) {
    return static_cast<uint8_t>(key.code[3]);
  }
  for (const ShortcutArrow& arrow : kArrows) {
    if (std::strcmp(key.key, arrow.name) == 0) return arrow.key;
  }
  return 0;
}

// Alt with a named key, a letter or a digit is a shortcut of the browser's
// (Alt+Left goes back); Alt that types another character is typing
// (Option on a Mac, AltGr).
bool BrowsersAltKey(const PageKey& key) {
  if (!key.alt) return false;
  if (!OneCharacter(key.key)) return true;
  return key.key[1] == 0 && std::isalnum(static_cast<unsigned char>(key.key[0]));
}

// Keys the page leaves to the browser: its shortcuts, and the command key
// and Ctrl with whatever they are pressed with.
bool BrowsersKey(const PageKey& key) { return key.meta || (key.ctrl && !key.alt) || BrowsersAltKey(key); }

// The field's first character: a zero-width space, which nobody types and
// which the machine, having no byte for it, never sees.
constexpr char kFieldMark[] = "\xE2\x80\x8B";
constexpr size_t kFieldMarkBytes = sizeof kFieldMark - 1;

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool BrowserEventMap::Mouse(Pointer kind, int button, double clientX, double clientY, const CanvasRect& canvas,
                            std::deque<InputEvent>& out) {
  // The page numbers the buttons left, middle, right; the machine left,
  // right, middle.
  const uint8_t machineButton = button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : 3;
  switch (kind) {
    case Pointer::Move:
      Motion(clientX, clientY, buttonsDown_ != 0, canvas, out);
      break;
    case Pointer::Down:
      if (machineButton < 3) Button(InputEvent::Kind::ButtonDown, machineButton, clientX, clientY, canvas, out);
      break;
    case Pointer::Up:
      if (machineButton < 3) Button(InputEvent::Kind::ButtonUp, machineButton, clientX, clientY, canvas, out);
      break;
  }
  return kind == Pointer::Down && machineButton == 2;
}

void BrowserEventMap::Touch(Pointer kind, long finger, uint8_t switchButton, double clientX, double clientY,
                            const CanvasRect& canvas, std::deque<InputEvent>& out) {
  if (kind == Pointer::Down && !fingerDown_) {
    fingerDown_ = true;
    pointerFinger_ = finger;
  } else if (!fingerDown_ || finger != pointerFinger_) {
    return;
  }
  switch (kind) {
    case Pointer::Down:
      if (buttonsDown_ == 0) touchButton_ = switchButton;
      Button(InputEvent::Kind::ButtonDown, touchButton_, clientX, clientY, canvas, out);
      break;
    case Pointer::Move:
      Motion(clientX, clientY, true, canvas, out);
      break;
    case Pointer::Up:
      fingerDown_ = false;
      Button(InputEvent::Kind::ButtonUp, touchButton_, clientX, clientY, canvas, out);
      break;
  }
}

bool BrowserEventMap::Key(const PageKey& key, std::deque<InputEvent>& out) {
  if ((key.ctrl || key.meta) && !key.alt) {
    const uint8_t shortcut = ShortcutKey(key);
    if (shortcut != 0) {
      out.push_back(ShortcutEvent(shortcut, key.shift));
      for (const Shortcut& s : programKeys_) {
        if (s.key == shortcut && s.shift == key.shift) return true;
      }
      return false;
    }
  }
  if (BrowsersKey(key)) return false;
  for (const NamedKey& k : kNamedKeys) {
    if (std::strcmp(key.key, k.name) == 0) {
      out.push_back(KeyEvent(k.key));
      return true;
    }
  }
  if (!OneCharacter(key.key)) return false;
  AppendTypedText(key.key, out);
  return true;
}

bool BrowserEventMap::FieldChanged(const char* text, std::deque<InputEvent>& out) {
  // The text both hold alike, up to a whole character.
  size_t same = 0;
  while (field_[same] != 0 && field_[same] == text[same]) ++same;
  while (same > 0 && (ContinuationByte(field_[same]) || ContinuationByte(text[same]))) --same;
  // Only what reached the machine as a key is taken back; the mark stands
  // for a Backspace with nothing typed before it.
  std::deque<InputEvent> gone;
  AppendTypedText(field_.c_str() + same, gone);
  const bool markGone = same < kFieldMarkBytes;
  for (size_t i = 0; i < gone.size() + (markGone ? 1 : 0); ++i) out.push_back(KeyEvent(PcKey::Backspace));
  AppendTypedText(text + same, out);
  field_ = markGone ? kFieldMark : text;
  return markGone;
}

bool BrowserEventMap::FieldKey(const PageKey& key, std::deque<InputEvent>& out) {
  if (!BrowsersKey(key) && (OneCharacter(key.key) || std::strcmp(key.key, "Backspace") == 0)) return false;
  const bool taken = Key(key, out);
  if (taken) field_ = kFieldMark;
  return taken;
}

void BrowserEventMap::Reset() {
  buttonsDown_ = 0;
  fingerDown_ = false;
  field_ = kFieldMark;
}

void BrowserEventMap::Motion(double clientX, double clientY, bool beyondCanvas, const CanvasRect& canvas,
                             std::deque<InputEvent>& out) {
  if (canvas.width <= 0 || canvas.height <= 0) return;
  const double x = std::floor((clientX - canvas.left) * kScreenWidth / canvas.width);
  const double y = std::floor((clientY - canvas.top) * kScreenHeight / canvas.height);
  if (!beyondCanvas && (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)) return;
  InputEvent event;
  event.kind = InputEvent::Kind::Motion;
  event.x = static_cast<int16_t>(x < 0 ? 0 : x > kScreenWidth - 1 ? kScreenWidth - 1 : x);
  event.y = static_cast<int16_t>(y < 0 ? 0 : y > kScreenHeight - 1 ? kScreenHeight - 1 : y);
  out.push_back(event);
}

void BrowserEventMap::Button(InputEvent::Kind kind, uint8_t button, double clientX, double clientY,
                             const CanvasRect& canvas, std::deque<InputEvent>& out) {
  const uint8_t bit = static_cast<uint8_t>(1u << button);
  if (kind == InputEvent::Kind::ButtonDown) {
    if (buttonsDown_ & bit) return;
    buttonsDown_ |= bit;
  } else {
    if (!(buttonsDown_ & bit)) return;  // pressed elsewhere on the page
    buttonsDown_ &= static_cast<uint8_t>(~bit);
  }
  Motion(clientX, clientY, true, canvas, out);
  InputEvent event;
  event.kind = kind;
  event.button = button;
  out.push_back(event);
}

}  // namespace platform
