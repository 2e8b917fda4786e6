#include "machine/font8x8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "machine/graphics.h"
#include "support/fresh_machine.h"
#include "support/golden_screen.h"

namespace {

std::vector<uint8_t> Rows(uint8_t code) { return std::vector<uint8_t>(platform::Glyph(code), platform::Glyph(code) + 8); }

std::vector<uint8_t> OwnGlyphCodes() {
  std::vector<uint8_t> codes = {24, 25, 26, 27, 254};
  for (int code = 33; code <= 126; ++code) codes.push_back(static_cast<uint8_t>(code));
  return codes;
}

TEST(Font8x8, EveryCharacterOfTheSystemHasItsOwnGlyph) {
  const std::vector<uint8_t> box = Rows(0);
  std::map<std::vector<uint8_t>, int> seen;
  for (uint8_t code : OwnGlyphCodes()) {
    std::vector<uint8_t> rows = Rows(code);
    EXPECT_NE(rows, box) << "code " << int(code) << " shows the fallback box";
    EXPECT_NE(rows, std::vector<uint8_t>(8, 0)) << "code " << int(code) << " is blank";
    auto [it, fresh] = seen.emplace(rows, code);
    EXPECT_TRUE(fresh) << "codes " << it->second << " and " << int(code) << " look the same";
  }
  EXPECT_EQ(Rows(' '), std::vector<uint8_t>(8, 0));
}

TEST(Font8x8, OtherCodesShareAVisibleBox) {
  const std::vector<uint8_t> box = Rows(0);
  EXPECT_NE(box, std::vector<uint8_t>(8, 0));
  for (int code : {1, 23, 28, 31, 127, 128, 200, 253, 255}) EXPECT_EQ(Rows(static_cast<uint8_t>(code)), box) << code;
}

// The whole character set on one screen, for a person to judge legibility.
TEST(Font8x8, CharacterSheetMatchesReference) {
  FreshMachine m;
  std::string line;
  for (int code = 0; code < 256; ++code) {
    line += static_cast<char>(code);
    if (line.size() == 32) {
      m.graphics.OutTextXY(16, static_cast<int16_t>(16 + 12 * (code / 32)), line);
      line.clear();
    }
  }
  m.graphics.SetColor(14);
  m.graphics.OutTextXY(16, 140, "Kalder: NO_NAME.COL  C:\\BP\\BGI  *.col  Not a KALDER FILE ....");
  m.graphics.OutTextXY(16, 152, "the quick brown fox jumps over the lazy dog 0123456789");
  EXPECT_TRUE(ScreenMatches(m.graphics, "machine_data/expected/character_sheet.png"));
}

}  // namespace
