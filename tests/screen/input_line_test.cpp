#include "screen/input_line.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "machine/font8x8.h"
#include "machine/keyboard.h"
#include "screen/graph.h"
#include "screen/save_under.h"
#include "support/fresh_machine.h"

namespace {

// Scripts the keys of a sequence like "Home AB Enter": a key name stands for
// that key, any other word is typed character by character.
void ScriptKeys(platform::ScriptedHost& host, const std::string& sequence) {
  const std::map<std::string, std::pair<uint8_t, uint8_t>> named = {
      {"Enter", {13, 28}},        {"Esc", {27, 1}},
      {"Backspace", {8, 14}},     {"Space", {32, 57}},
      {"Home", {0, platform::kScanHome}},     {"End", {0, platform::kScanEnd}},
      {"Left", {0, platform::kScanLeft}},     {"Right", {0, platform::kScanRight}},
      {"Delete", {0, platform::kScanDelete}}, {"Scan27", {0, 27}},
      {"F1", {0, 59}},
  };
  std::istringstream words(sequence);
  std::string word;
  while (words >> word) {
    auto key = named.find(word);
    if (key != named.end()) {
      host.Key(key->second.first, key->second.second);
    } else {
      host.Type(word);
    }
  }
}

std::vector<uint8_t> Shot(FreshMachine& m) {
  const uint8_t* p = m.machine.graphics().Pixels();
  return std::vector<uint8_t>(p, p + 640 * 480);
}

// The text's glyphs exactly: ink in colour, the rest of each cell paper.
void ExpectText(FreshMachine& m, int16_t x, int16_t y, const std::string& text, uint8_t colour,
                uint8_t paper) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = platform::Glyph(static_cast<uint8_t>(text[i]));
    for (int16_t row = 0; row < 8; ++row) {
      for (int16_t col = 0; col < 8; ++col) {
        const bool ink = glyph[row] & (0x80 >> col);
        const int16_t px = static_cast<int16_t>(x + 8 * static_cast<int>(i) + col);
        ASSERT_EQ(m.Pixel(px, y + row), ink ? colour : paper)
            << "'" << text << "' char " << i << " at " << px << "," << y + row;
      }
    }
  }
}

TEST(InputLine, KeySequences) {
  struct Case {
    const char* initial;
    uint8_t maxLength;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {"TILES", 8, "Enter", "TILES"},             // accepted unchanged
      {"TILES", 8, "AB Enter", "AB"},             // a character first replaces the text
      {"TILES", 8, "Left X Enter", "TILEXS"},     // editing keys first keep it
      {"TILES", 8, "Right X Enter", "TILESX"},    // Right at the end stays there
      {"TILES", 8, "Home X Enter", "XTILES"},
      {"TILES", 8, "Home End X Enter", "TILESX"},
      {"TILES", 8, "Backspace Enter", "TILE"},
      {"TILES", 8, "Delete Enter", "TILES"},      // Delete at the end: nothing to delete
      {"TILES", 8, "Home Delete Enter", "ILES"},  // the character under the cursor
      {"TILES", 8, "Home Backspace Enter", "TILES"},  // Backspace at the start
      {"TILES", 8, "Left Left Backspace Enter", "TIES"},
      {"AB", 8, "Left Left Left X Enter", "XAB"},     // Left stops at the start
      {"AB", 8, "Home Right Right Right X Enter", "ABX"},
      {"", 4, "ABCDEF Enter", "ABCD"},            // characters past the maximum dropped
      {"TILES", 8, "Home ABCD Enter", "ABCTILES"},
      {"TILES", 8, "F1 X Enter", "TILESX"},       // an unknown key is an editing key
      {"TILES", 8, "A Space B Enter", "A B"},
      {"TILES", 8, "AB Scan27 Enter", "_ESC"},    // scan code 27 ends as Esc does
      {"TILES", 8, "AB Esc", "_ESC"},
      {"TILES", 8, "Esc", "_ESC"},
      // A longer initial text is cut to the field, so that none of it is
      // drawn past the window and left behind when it closes.
      {"NO_NAMEtiles", 8, "Enter", "NO_NAMEt"},
      {"LONGER THAN MAX", 8, "End ! Enter", "LONGER T"},
  };
  for (const Case& c : cases) {
    FreshMachine m;
    SetColor(5);
    const std::vector<uint8_t> before = Shot(m);
    ScriptKeys(m.host, c.keys);
    const Text result = InputLine(430, 50, "", c.initial, "SAVE NAME", c.maxLength);
    EXPECT_EQ(result.str(), c.result) << c.initial << " / " << c.keys;
    EXPECT_EQ(GetColor(), 5) << c.keys << ": the caller's colour is back";
    EXPECT_EQ(SaveTop, 1) << c.keys;
    EXPECT_TRUE(Shot(m) == before) << c.keys << ": the screen beneath is restored";
  }
}

TEST(InputLine, SaveNameWindowGeometry) {
  FreshMachine m;
  SetFillStyle(kSolidFill, 4);
  Bar(0, 0, 639, 479);
  m.host.Check([&] {
    EXPECT_EQ(m.Pixel(430, 50), 15) << "panel's lit top-left corner";
    EXPECT_EQ(m.Pixel(536, 92), 8) << "panel's shadowed bottom-right corner";
    EXPECT_EQ(m.Pixel(536, 50), 7) << "saved and cleared though the panel leaves it";
    EXPECT_EQ(m.Pixel(537, 92), 4) << "right of the window";
    EXPECT_EQ(m.Pixel(536, 93), 4) << "below the window";
    EXPECT_EQ(m.Pixel(430, 49), 4) << "no caption rows saved above";
    ExpectText(m, 447, 57, "SAVE NAME", 0, 7);
    ExpectText(m, 455, 69, "AB", 15, 7);
    ExpectText(m, 471, 69, "_", 15, 7);
    // Marks just outside and inside the field, to see what a redraw clears.
    for (auto [x, y] :
         {std::pair<int16_t, int16_t>{454, 77}, {520, 77}, {519, 78}, {455, 68}, {455, 77}, {519, 69}, {519, 77}})
      m.machine.graphics().SetPixel(x, y, 4);
  });
  m.host.Key('X');
  m.host.Check([&] {
    EXPECT_EQ(m.Pixel(455, 77), 7);
    EXPECT_EQ(m.Pixel(519, 69), 7);
    EXPECT_EQ(m.Pixel(519, 77), 7) << "the field is cleared to 519,77";
    EXPECT_EQ(m.Pixel(454, 77), 4);
    EXPECT_EQ(m.Pixel(520, 77), 4);
    EXPECT_EQ(m.Pixel(519, 78), 4);
    EXPECT_EQ(m.Pixel(455, 68), 4) << "and no further";
    ExpectText(m, 455, 69, "X", 8, 7);
    ExpectText(m, 463, 69, "_", 15, 7);
  });
  m.host.Key(13);
  EXPECT_EQ(InputLine(430, 50, "", "AB", "SAVE NAME", 8).str(), "X");
  EXPECT_TRUE(m.host.ScriptDone());
}

TEST(InputLine, LabelShiftsTheTextAndWidensTheWindow) {
  FreshMachine m;
  m.host.Check([&] {
    // A = 32 + 16 + 8 = 56 > 10 + 8: W = 90, window 100..190.
    EXPECT_EQ(m.Pixel(189, 100), 15) << "lit top edge ends one short";
    EXPECT_EQ(m.Pixel(190, 120), 8) << "shadowed right edge";
    ExpectText(m, 117, 119, "NAME", 8, 7);
    ExpectText(m, 157, 119, "Q", 15, 7);
  });
  m.host.Key(27);
  EXPECT_EQ(InputLine(100, 100, "NAME", "Q", "N", 2).str(), "_ESC");
}

TEST(TextCursor, DrawsAndErasesKeepingTheColour) {
  FreshMachine m;
  SetFillStyle(kSolidFill, 7);
  Bar(0, 0, 20, 20);
  SetColor(3);
  DrawTextCursor(4, 4);
  ExpectText(m, 4, 4, "_", 15, 7);
  EraseTextCursor(4, 4);
  ExpectText(m, 4, 4, "_", 0, 7);
  EXPECT_EQ(GetColor(), 3);
}

}  // namespace
