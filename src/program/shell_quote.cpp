#include "program/shell_quote.h"

#include <cstdint>
#include <cstring>

namespace {

// The length of the UTF-8 sequence at i, or 0 when the byte there begins
// none.
size_t SequenceAt(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4                   ? 4
                                                                         : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  // Neither an overlong form, a surrogate nor beyond U+10FFFF.
  if ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) > 0x9F) ||
      (lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) > 0x8F)) {
    return 0;
  }
  return length;
}

bool Control(uint8_t c) { return c < 0x20 || c == 0x7F; }

std::string Escaped(uint8_t c) {
  switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: break;
  }
  const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                        static_cast<char>('0' + (c & 7)), '\0'};
  return octal;
}

}  // namespace

std::string ShellQuoted(const std::string& name) {
  if (name.empty()) return "''";
  bool plain = true;
  bool onlyQuote = true;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<uint8_t>(name[i]);
    const bool special = std::strchr(" !\"$&'()*;<=>?[\\]^`|", c) != nullptr || ((c == '#' || c == '~') && i == 0) ||
                         ((c == '{' || c == '}') && name.size() == 1);
    const bool escaped = Control(c) || SequenceAt(name, i) == 0;
    if (special || escaped) plain = false;
    if ((special && c != '\'') || escaped) onlyQuote = false;
    if (c >= 0x80 && !escaped) i += SequenceAt(name, i) - 1;
  }
  if (plain) return name;
  if (onlyQuote) return "\"" + name + "\"";
  std::string quoted;
  bool open = false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<uint8_t>(name[i]);
    const size_t length = SequenceAt(name, i);
    if (Control(c) || length == 0) {
      if (open) quoted += '\'';
      open = false;
      quoted += "$'" + Escaped(c) + "'";
      continue;
    }
    if (!open) quoted += '\'';
    open = true;
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.append(name, i, length);
      i += length - 1;
    }
  }
  if (open) quoted += '\'';
  return quoted;
}
