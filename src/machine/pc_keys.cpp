#include "machine/pc_keys.h"

#include "machine/keyboard.h"

namespace platform {
namespace {

struct KeyCodes {
  uint8_t character;
  uint8_t scanCode;
};

// Indexed by PcKey.
constexpr KeyCodes kCodes[] = {
    {13, 0}, {27, 0}, {8, 0}, {9, 0},
    {0, kScanHome}, {0, 72}, {0, 73}, {0, kScanLeft}, {0, kScanRight}, {0, kScanEnd},
    {0, 80}, {0, 81}, {0, 82}, {0, kScanDelete},
    {0, 59}, {0, 60}, {0, 61}, {0, 62}, {0, 63}, {0, 64}, {0, 65}, {0, 66}, {0, 67}, {0, 68},
};
static_assert(sizeof(kCodes) / sizeof(kCodes[0]) == static_cast<int>(PcKey::F10) + 1, "one entry per key");

}  // namespace

InputEvent KeyEvent(uint8_t character, uint8_t scanCode) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.character = character;
  event.scanCode = scanCode;
  return event;
}

InputEvent KeyEvent(PcKey key) {
  const KeyCodes& codes = kCodes[static_cast<int>(key)];
  return KeyEvent(codes.character, codes.scanCode);
}

InputEvent ShortcutEvent(uint8_t key, bool shift) {
  InputEvent event;
  event.kind = InputEvent::Kind::Shortcut;
  event.key = key;
  event.shift = shift;
  return event;
}

void AppendTypedText(const char* utf8, std::deque<InputEvent>& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    if (*s >= 32 && *s <= 126) {
      out.push_back(KeyEvent(*s, 0));
      ++s;
    } else if ((*s == 0xC2 || *s == 0xC3) && (s[1] & 0xC0) == 0x80) {
      const uint8_t code = static_cast<uint8_t>((*s & 0x03) << 6 | (s[1] & 0x3F));
      if (code >= 0xA0) out.push_back(KeyEvent(code, 0));
      s += 2;
    } else {
      ++s;
      while ((*s & 0xC0) == 0x80) ++s;  // the rest of a character we drop
    }
  }
}

}  // namespace platform
