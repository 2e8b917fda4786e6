// The line-input dialog fed with any keys. The input gives the longest text
// allowed, where the window stands, the initial text and then the keys (a 0
// byte takes the next byte as the scan code of a key without a character);
// an Enter always follows. The dialog ends on that Enter at the latest,
// returns a text it could have been given, and leaves the screen, the
// save-under stack and the heap exactly as it found them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "machine/program_end.h"
#include "screen/graph.h"
#include "screen/input_line.h"
#include "screen/save_under.h"
#include "support/fresh_machine.h"

namespace {

void Require(bool holds, const std::string& what) {
  if (!holds) {
    std::fprintf(stderr, "input_line_fuzz: %s\n", what.c_str());
    std::abort();
  }
}

// The input, byte by byte; past its end every byte reads 0.
struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t next = 0;
  bool More() const { return next < size; }
  uint8_t Take() { return next < size ? data[next++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in{data, size};
  const uint8_t maxLength = in.Take();
  const int16_t x = static_cast<int16_t>(in.Take() * platform::kScreenWidth / 256);
  const int16_t y = static_cast<int16_t>(in.Take() * platform::kScreenHeight / 256);
  std::string initial;
  for (uint8_t n = in.Take(); n > 0 && in.More(); --n) initial += static_cast<char>(in.Take());

  FreshMachine m;
  platform::ScriptedHost& host = m.host;
  platform::Graphics& g = m.graphics;
  // A pattern around the window, so that a pixel not put back shows.
  for (int py = std::max(0, y - 50); py < std::min<int>(platform::kScreenHeight, y + 100); ++py) {
    for (int px = std::max(0, x - 50); px < platform::kScreenWidth; ++px) {
      g.SetPixel(static_cast<int16_t>(px), static_cast<int16_t>(py), static_cast<uint8_t>((px ^ py) % 16));
    }
  }
  const std::vector<uint8_t> before(g.Pixels(), g.Pixels() + platform::kScreenWidth * platform::kScreenHeight);

  std::string typed;
  while (in.More()) {
    const uint8_t c = in.Take();
    if (c == 0) {
      host.Key(0, in.Take());
    } else {
      host.Key(c);
      typed += static_cast<char>(c);
    }
  }
  host.Key(13, 28);

  SetColor(5);
  Text result;
  try {
    result = InputLine(x, y, "", initial, "SAVE NAME", maxLength);
  } catch (const platform::ScriptExhausted&) {
    Require(false, "the dialog went on reading keys after Enter");
  } catch (const platform::ProgramEnd& end) {
    Require(false, "the program ended with code " + std::to_string(end.code));
  }

  const std::string text(result);
  if (text != kInputCancelled) {
    Require(text.size() <= maxLength, "text longer than allowed: " + text);
    for (char c : text) {
      Require(initial.find(c) != std::string::npos || typed.find(c) != std::string::npos,
              "a character neither given nor typed");
    }
  }
  Require(GetColor() == 5, "the current colour changed");
  Require(SaveTop == 1, "the save-under stack is not empty");
  Require(m.machine.heap().Used() == 0, "heap not back to its base");
  if (std::memcmp(before.data(), g.Pixels(), before.size()) != 0) {
    const auto i = std::mismatch(before.begin(), before.end(), g.Pixels()).first - before.begin();
    Require(false, "pixel " + std::to_string(i % platform::kScreenWidth) + "," +
                       std::to_string(i / platform::kScreenWidth) + " not restored");
  }
  return 0;
}
