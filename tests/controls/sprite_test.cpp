#include "controls/sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/fresh_machine.h"
#include "support/source_tree.h"
#include "support/temp_drive.h"

namespace {

using Cells = std::vector<std::vector<uint8_t>>;

constexpr uint8_t kEnd = 217;  // the end-of-file character, code 26, as a cell
constexpr uint8_t kClear = 255;

// A picture file of fileColumns x fileRows letters under the two numbers
// given; cell i, j is the letter of colour (7i + j) mod 16.
std::string PictureFile(const std::string& numbers, int fileColumns, int fileRows) {
  std::string file = numbers;
  for (int i = 0; i < fileRows; ++i) {
    for (int j = 0; j < fileColumns; ++j) file += static_cast<char>('A' + (7 * i + j) % 16);
    file += "\r\n";
  }
  return file;
}

Cells PictureCells(size_t columns, size_t rows) {
  Cells cells(rows, std::vector<uint8_t>(columns));
  for (size_t i = 0; i < rows; ++i) {
    for (size_t j = 0; j < columns; ++j) cells[i][j] = static_cast<uint8_t>((7 * i + j) % 16);
  }
  return cells;
}

struct SpriteCase {
  const char* what;
  bool present;
  std::string file;
  Cells cells;  // lastRow + 1 rows of lastColumn + 1 cells
};

// The sprite, with room behind it that a write past its cells would spoil.
struct GuardedSprite {
  Sprite sprite;
  uint8_t after[512];
};

TEST(SpriteLoad, ReadsEveryFileCellByCell) {
  const std::vector<SpriteCase> cases = {
      {"no file and no built-in copy", false, "", {{kEnd}}},
      {"one pixel", true, "0\r\n0\r\nC\r\n", {{2}}},
      {"the largest, 76 x 76", true, PictureFile("75\r\n75\r\n", 76, 76), PictureCells(76, 76)},
      {"space and code 64 are transparent", true, "3\r\n0\r\n@ AP\r\n", {{kClear, kClear, 0, 15}}},
      {"letters past P give values past 15", true, "1\r\n0\r\nar\r\n", {{32, 49}}},
      {"longer lines are cut", true, "1\r\n1\r\nABCD\r\nEFGH\r\n", {{0, 1}, {4, 5}}},
      {"a short line runs on into the next one, whose rest is skipped", true,
       "5\r\n2\r\nAB\r\nCDEFGH\r\nIJKLMN\r\n",
       {{0, 1, 204, 201, 2, 3}, {8, 9, 10, 11, 12, 13}, {kEnd, kEnd, kEnd, kEnd, kEnd, kEnd}}},
      {"line feeds alone end no line", true, "3\n1\nABCD\nEFGH\n", {{kEnd, kEnd, kEnd, kEnd}}},
      {"no number in the first line", true, "x\r\n0\r\nA\r\n", {{kEnd}}},
      {"an empty second line", true, "1\r\n\r\nAB\r\n", {{kEnd, kEnd}}},
      {"digits run into letters", true, "2x\r\n0\r\nABC\r\n", {{kEnd}}},
      {"blanks, a sign and words after the numbers", true, "  +1 wide\r\n\t0 high\r\nAB\r\n", {{0, 1}}},
      {"only the low 8 bits of a number", true, "258\r\n0\r\nABC\r\n", {{0, 1, 2}}},
      {"sizes past 76 are cut to 76", true, PictureFile("80\r\n90\r\n", 81, 91), PictureCells(76, 76)},
      {"-1 is 255 and cut to 76", true, PictureFile("-1\r\n0\r\n", 80, 1), PictureCells(76, 1)},
  };
  FreshMachine m;
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrive dir;
    if (c.present) dir.MakeFile("T.SPR", c.file);
    GuardedSprite guarded;
    std::memset(guarded.after, 0xA5, sizeof guarded.after);
    guarded.sprite.Load("T.SPR");
    const Sprite& s = guarded.sprite;
    ASSERT_EQ(s.lastRow + 1u, c.cells.size());
    ASSERT_EQ(s.lastColumn + 1u, c.cells[0].size());
    for (size_t i = 0; i <= s.lastRow; ++i) {
      for (size_t j = 0; j <= s.lastColumn; ++j) ASSERT_EQ(s.cells[i][j], c.cells[i][j]) << "cell " << i << "," << j;
    }
    for (uint8_t byte : guarded.after) ASSERT_EQ(byte, 0xA5) << "written past the cells";
  }
}

const char* const kShippedSprites[] = {"QUIT.SPR", "LOAD.SPR", "CLEAR.SPR", "FILL.SPR",
                                       "MOVE.SPR", "SAVE.SPR", "MARK.SPR"};

TEST(SpriteLoad, BuiltInCopiesReadAsTheShippedFiles) {
  FreshMachine m;
  TempDrive dir;
  for (const char* name : kShippedSprites) {
    SCOPED_TRACE(name);
    Sprite builtIn;
    builtIn.Load(name);
    dir.MakeFile(name, FileContent(SourcePath(std::string("assets/") + name)));
    Sprite shipped;
    shipped.Load(name);
    ASSERT_EQ(builtIn.lastColumn, shipped.lastColumn);
    ASSERT_EQ(builtIn.lastRow, shipped.lastRow);
    EXPECT_EQ(std::memcmp(builtIn.cells, shipped.cells, sizeof builtIn.cells), 0);
    for (int i = 0; i <= shipped.lastRow; ++i) {
      for (int j = 0; j <= shipped.lastColumn; ++j) {
        const uint8_t cell = shipped.cells[i][j];
        ASSERT_TRUE(cell <= 15 || cell == Sprite::kTransparent) << "cell " << i << "," << j;
      }
    }
    if (std::string(name) == "MARK.SPR") {
      EXPECT_LE(shipped.lastColumn, 21) << "at most 22 pixels wide, to stay clear of the other slots";
    } else {
      EXPECT_EQ(shipped.lastColumn, 19);
      EXPECT_EQ(shipped.lastRow, 19);
    }
  }
}

TEST(SpriteLoad, AFileInTheCurrentDirectoryWinsOverTheBuiltInCopy) {
  FreshMachine m;
  TempDrive dir;
  dir.MakeFile("QUIT.SPR", "0\r\n0\r\nE\r\n");
  Sprite s;
  s.Load("QUIT.SPR");
  EXPECT_EQ(s.lastColumn, 0);
  EXPECT_EQ(s.lastRow, 0);
  EXPECT_EQ(s.cells[0][0], 4);
}

struct SpriteDrawing : ::testing::Test {
  FreshMachine m;
  TempDrive dir;
  Sprite Load(const std::string& file) {
    dir.MakeFile("T.SPR", file);
    Sprite s;
    s.Load("T.SPR");
    return s;
  }
  void Background() {
    for (int16_t y = 0; y < 40; ++y) {
      for (int16_t x = 0; x < 40; ++x) m.graphics.SetPixel(x, y, 9);
    }
  }
};

TEST_F(SpriteDrawing, DrawKeepsTransparentCellsAndMirrorsColumns) {
  const Sprite s = Load("2\r\n1\r\nA B\r\nCDE\r\n");
  Background();
  s.Draw(10, 10);
  s.DrawMirrored(20, 10);
  const uint8_t drawn[2][3] = {{0, 9, 1}, {2, 3, 4}};
  const uint8_t mirrored[2][3] = {{1, 9, 0}, {4, 3, 2}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(m.Pixel(10 + j, 10 + i), drawn[i][j]) << "drawn " << i << "," << j;
      EXPECT_EQ(m.Pixel(20 + j, 10 + i), mirrored[i][j]) << "mirrored " << i << "," << j;
    }
  }
  EXPECT_EQ(m.Pixel(13, 10), 9) << "nothing right of the box";
  EXPECT_EQ(m.Pixel(19, 10), 9) << "nothing left of the mirrored box";
}

TEST_F(SpriteDrawing, MirroringOneColumnChangesNothing) {
  const Sprite s = Load("0\r\n2\r\nA\r\n \r\nM\r\n");
  Background();
  s.Draw(5, 5);
  s.DrawMirrored(6, 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Pixel(5, 5 + i), m.Pixel(6, 5 + i)) << i;
  EXPECT_EQ(m.Pixel(5, 7), 12);
}

TEST_F(SpriteDrawing, ValuesPastFifteenReachThePixelOperation) {
  const Sprite s = Load("1\r\n0\r\nar\r\n");
  Background();
  s.Draw(5, 5);
  // 32 and 49: the 16-colour screen keeps the low four bits.
  EXPECT_EQ(m.Pixel(5, 5), 0);
  EXPECT_EQ(m.Pixel(6, 5), 1);
}

TEST_F(SpriteDrawing, EraseCoversExactlyTheBoxTransparentCellsIncluded) {
  const Sprite s = Load("2\r\n1\r\nA B\r\n   \r\n");
  Background();
  s.Draw(10, 10);
  s.Erase(10, 10);
  for (int16_t y = 8; y < 14; ++y) {
    for (int16_t x = 8; x < 15; ++x) {
      const bool inside = x >= 10 && x <= 12 && y >= 10 && y <= 11;
      EXPECT_EQ(m.Pixel(x, y), inside ? 7 : 9) << x << "," << y;
    }
  }
}

}  // namespace
