// Sprite files from any bytes: read from memory and from an open file they
// give the same picture, which stays in its 76 x 76 cells and draws only
// inside its own box.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls/sprite.h"
#include "controls/text_reader.h"
#include "support/fresh_machine.h"

namespace {

// A machine whose whole screen is blue, so any pixel a sprite draws shows.
struct Screen : FreshMachine {
  Screen() {
    graphics.SetFillStyle(platform::kSolidFill, 1);
    graphics.Bar(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1);
  }
};

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "sprite_fuzz: %s\n", what);
    std::abort();
  }
}

constexpr int16_t kAt = 100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Screen screen;
  platform::Graphics& g = screen.machine.graphics();

  static Sprite fromBytes;
  static Sprite fromFile;
  fromBytes = Sprite{};
  fromFile = Sprite{};
  TextReader bytes(data, size);
  fromBytes.Read(bytes);
  Require(fromBytes.lastColumn < Sprite::kMaxSize && fromBytes.lastRow < Sprite::kMaxSize, "size beyond the cells");

  // glibc refuses a memory stream of no bytes; an empty file is the memory
  // case's business then.
  if (size > 0) {
    std::vector<uint8_t> copy(data, data + size);
    TextReader file(fmemopen(copy.data(), copy.size(), "r"));
    fromFile.Read(file);
    Require(std::memcmp(&fromBytes, &fromFile, sizeof(Sprite)) == 0, "file and memory readers disagree");
  }

  // Drawn on a blank screen, nothing outside the sprite's box changes.
  const std::vector<uint8_t> blank(platform::kScreenWidth, 1);
  fromBytes.Draw(kAt, kAt);
  fromBytes.DrawMirrored(kAt, kAt);
  const uint8_t* pixels = g.Pixels();
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    const uint8_t* row = pixels + y * platform::kScreenWidth;
    if (y < kAt || y > kAt + fromBytes.lastRow) {
      Require(std::memcmp(row, blank.data(), blank.size()) == 0, "drawn outside the sprite's box");
    } else {
      const int right = kAt + fromBytes.lastColumn + 1;
      Require(std::memcmp(row, blank.data(), kAt) == 0 &&
                  std::memcmp(row + right, blank.data(), static_cast<size_t>(platform::kScreenWidth - right)) == 0,
              "drawn outside the sprite's box");
    }
  }
  fromBytes.Erase(kAt, kAt);
  // Near the screen's corner the drawing is clipped.
  fromBytes.Draw(600, 440);
  fromBytes.DrawMirrored(600, 440);
  g.SetFillStyle(platform::kSolidFill, 1);
  g.Bar(kAt, kAt, kAt + Sprite::kMaxSize, kAt + Sprite::kMaxSize);
  g.Bar(600, 440, platform::kScreenWidth - 1, platform::kScreenHeight - 1);
  return 0;
}
