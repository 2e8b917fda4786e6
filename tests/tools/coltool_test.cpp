#include <png.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ega_palette.h"
#include "platform/png_io.h"
#include "support/files.h"
#include "support/rgb_png.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

void Store(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Runs a shell command line in the working directory (the test's drive).
Outcome Shell(const std::string& command) {
  Outcome run;
  int status = std::system((command + " >run.out 2>run.err").c_str());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = FileContent("run.out");
  run.err = FileContent("run.err");
  return run;
}

Outcome Coltool(const std::string& args) { return Shell(std::string(COLTOOL_PATH) + " " + args); }

// The sample set, as the editor writes it, in the working directory.
std::string SampleFile(const std::string& name = "SAMPLE.COL") {
  Store(name, EncodeTileFile(SampleTiles()));
  return name;
}

struct LayoutCase {
  const char* layout;
  int width, height;      // at scale 1
  int column7, row7;      // where tile 7 stands, in tiles
};

const LayoutCase kLayouts[] = {
    {"slots", 40, 120, 1, 0},
    {"strip", 240, 20, 6, 0},
    {"grid", 80, 60, 2, 1},
};

TEST(Coltool, ExportThenImportGivesTheSameFileForEveryLayout) {
  TempDrive drive;
  std::string original = FileContent(SampleFile());
  for (const LayoutCase& c : kLayouts) {
    for (int scale : {1, 3}) {
      std::string where = std::string(c.layout) + " x" + std::to_string(scale);
      Outcome exported = Coltool("export SAMPLE.COL sheet.png --layout " + std::string(c.layout) +
                             " --scale=" + std::to_string(scale));
      ASSERT_EQ(exported.code, 0) << where << ": " << exported.err;
      platform::IndexedImage sheet;
      std::string error;
      ASSERT_TRUE(platform::ReadPng("sheet.png", sheet, error)) << error;
      EXPECT_EQ(sheet.width, c.width * scale) << where;
      EXPECT_EQ(sheet.height, c.height * scale) << where;
      // Pixel (3, 5) of tile 7, and of tile 1 at the origin, block by block.
      for (int dy = 0; dy < scale; ++dy) {
        int x = (c.column7 * 20 + 3) * scale + dy;
        int y = (c.row7 * 20 + 5) * scale + dy;
        EXPECT_EQ(sheet.pixels[y * sheet.width + x], SamplePixel(7, 3, 5)) << where;
        EXPECT_EQ(sheet.pixels[(5 * scale + dy) * sheet.width + 3 * scale], SamplePixel(1, 3, 5)) << where;
      }
      Outcome imported = Coltool("import sheet.png BACK.COL --layout " + std::string(c.layout));
      ASSERT_EQ(imported.code, 0) << where << ": " << imported.err;
      EXPECT_EQ(FileContent("BACK.COL"), original) << where;
      std::remove("BACK.COL");
    }
  }
}

struct BadSheetCase {
  const char* name;
  std::function<void()> make;  // writes in.png
  const char* message;        // a part of what coltool says
};

TEST(Coltool, ImportRefusesPicturesThatDoNotFitAndWritesNothing) {
  TempDrive drive;
  auto white = [](int width, int height) { return std::vector<uint8_t>(width * height * 3, 0xFF); };
  const BadSheetCase cases[] = {
      {"foreign colour",
       [&] {
         std::vector<uint8_t> rgb = white(40, 120);
         size_t at = 3 * (5 * 40 + 37);
         rgb[at] = 0x12, rgb[at + 1] = 0x34, rgb[at + 2] = 0x56;
         WriteRgb("in.png", 40, 120, rgb);
       },
       "pixel (37, 5) has colour #123456"},
      {"near-EGA colour", [&] {
         std::vector<uint8_t> rgb = white(40, 120);
         rgb[0] = 0xAB, rgb[1] = 0x00, rgb[2] = 0x00;  // red is AA
         WriteRgb("in.png", 40, 120, rgb);
       },
       "pixel (0, 0) has colour #AB0000"},
      {"one column too wide", [&] { WriteRgb("in.png", 41, 120, white(41, 120)); },
       "the picture is 41 x 120 pixels; the slots layout needs 40 x 120"},
      {"strip for slots", [&] { WriteRgb("in.png", 240, 20, white(240, 20)); }, "240 x 20"},
      {"scales differ", [&] { WriteRgb("in.png", 80, 360, white(80, 360)); }, "80 x 360"},
      {"broken block", [&] {
         std::vector<uint8_t> rgb = white(80, 240);
         size_t at = 3 * (7 * 80 + 11);  // (11, 7): the last of block (10, 6)
         rgb[at] = rgb[at + 1] = rgb[at + 2] = 0;
         WriteRgb("in.png", 80, 240, rgb);
       },
       "at scale 2 pixel (11, 7) differs from pixel (10, 6)"},
      {"not a PNG", [] { std::ofstream("in.png") << "GIF89a"; }, "in.png"},
  };
  std::string old = FileContent(SampleFile("OUT.COL"));
  for (const BadSheetCase& c : cases) {
    c.make();
    Outcome run = Coltool("import in.png OUT.COL");
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(FileContent("OUT.COL"), old) << c.name;
    Outcome fresh = Coltool("import in.png NEW.COL");
    EXPECT_EQ(fresh.code, 1) << c.name;
    EXPECT_FALSE(std::ifstream("NEW.COL").good()) << c.name;
  }
}

struct DamagedFileCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* message;
};

TEST(Coltool, InfoDescribesASoundFileAndNamesTheFirstDefectOfADamagedOne) {
  TempDrive drive;
  SampleFile();
  Outcome good = Coltool("info SAMPLE.COL");
  ASSERT_EQ(good.code, 0) << good.err;
  EXPECT_NE(good.out.find("   1      44         50   246  20 x 20\n"), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("  12    2794       2844   246  20 x 20\n"), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("empty tiles: 6\n"), std::string::npos) << good.out;

  const DamagedFileCase cases[] = {
      {"count 11", [](auto& b) { Poke(b, 0, 11, 2); }, "not a KALDER tile file: the count is 11, not 12"},
      {"empty", [](auto& b) { b.clear(); }, "not a KALDER tile file: 0 bytes, too short for the count"},
      {"table cut", [](auto& b) { b.resize(30); }, "the file ends inside the table of offsets: 30 bytes"},
      {"offset outside", [](auto& b) { Poke(b, 2 + 4 * 2, 100000, 4); }, "tile 3: offset 100000 points to byte"},
      {"truncated", [](auto& b) { b.resize(3000); }, "tile 12: the record at byte 2844 runs past the end"},
      {"size 245", [](auto& b) { Poke(b, 50 + 254 * 4, 245, 4); }, "tile 5: image record size is 245, not 246"},
      {"image 19 wide", [](auto& b) { Poke(b, 50 + 254 * 3 + 8, 18, 2); }, "tile 4: image record is 19 pixels wide"},
      {"image 21 high", [](auto& b) { Poke(b, 50 + 254 * 8 + 10, 20, 2); }, "tile 9: image record is 21 pixels high"},
  };
  for (const DamagedFileCase& c : cases) {
    std::vector<uint8_t> bytes = EncodeTileFile(SampleTiles());
    c.damage(bytes);
    Store("BAD.COL", bytes);
    Outcome run = Coltool("info BAD.COL");
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find("coltool: BAD.COL: " + std::string(c.message)), std::string::npos)
        << c.name << ": " << run.err;
  }
  Outcome missing = Coltool("info NONE.COL");
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "coltool: NONE.COL: cannot open the file\n");
}

TEST(Coltool, UsageErrorsExitTwoAndHelpExitsZero) {
  TempDrive drive;
  SampleFile();
  const char* const usage[] = {
      "",
      "paint SAMPLE.COL",
      "info",
      "info SAMPLE.COL extra",
      "info SAMPLE.COL --scale 2",
      "export SAMPLE.COL out.png --scale 0",
      "export SAMPLE.COL out.png --scale 65",
      "export SAMPLE.COL out.png --scale two",
      "export SAMPLE.COL out.png --layout diagonal",
      "export SAMPLE.COL out.png --scale",
      "export SAMPLE.COL out.png --scale 2 --scale 3",
      "import in.png OUT.COL -x",
      "c SAMPLE.COL --name 2tiles",
      "c SAMPLE.COL --name road-tiles",
  };
  for (const char* args : usage) {
    Outcome run = Coltool(args);
    EXPECT_EQ(run.code, 2) << args;
    EXPECT_NE(run.err.find("usage: coltool"), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(run.out, "") << args;
  }
  EXPECT_FALSE(std::ifstream("out.png").good());
  for (const char* command : {"info", "export", "import", "c"}) {
    Outcome run = Coltool(std::string(command) + " --help");
    EXPECT_EQ(run.code, 0) << command;
    EXPECT_EQ(run.out.rfind("usage: coltool " + std::string(command) + " ", 0), 0u) << run.out;
  }
  EXPECT_EQ(Coltool("--help").code, 0);
}

// The header is compiled as C by a small program that prints the palette
// and every tile byte, and the output is checked against the tiles.
TEST(Coltool, CHeaderCompilesAndHoldsThePaletteAndPackedTiles) {
  TempDrive drive;
  SampleFile("ROAD-1.COL");
  Outcome header = Coltool("c ROAD-1.COL");
  ASSERT_EQ(header.code, 0) << header.err;
  std::ofstream("road.h") << header.out;
  std::ofstream("main.c") << "#include <stdio.h>\n"
                             "#include \"road.h\"\n"
                             "int main(void) {\n"
                             "  int i, j;\n"
                             "  printf(\"%d %d %d\\n\", ROAD_1_TILE_COUNT, ROAD_1_TILE_WIDTH, ROAD_1_TILE_HEIGHT);\n"
                             "  for (i = 0; i < 16; ++i)\n"
                             "    printf(\"%d %d %d\\n\", road_1_palette[i][0], road_1_palette[i][1], "
                             "road_1_palette[i][2]);\n"
                             "  for (i = 0; i < ROAD_1_TILE_COUNT; ++i)\n"
                             "    for (j = 0; j < (int)sizeof road_1_tiles[i]; ++j) printf(\"%d\\n\", "
                             "road_1_tiles[i][j]);\n"
                             "  return 0;\n"
                             "}\n";
  Outcome compiled = Shell(std::string(C_COMPILER) + " -std=c89 -pedantic -Wall -Wextra -Werror -o main main.c");
  ASSERT_EQ(compiled.code, 0) << compiled.err;
  Outcome printed = Shell("./main");
  ASSERT_EQ(printed.code, 0);

  std::istringstream in(printed.out);
  int count = 0, width = 0, height = 0;
  in >> count >> width >> height;
  EXPECT_EQ(count, 12);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(height, 20);
  for (const platform::Rgb& colour : platform::kEgaPalette) {
    int r, g, b;
    in >> r >> g >> b;
    EXPECT_EQ(r, colour.r);
    EXPECT_EQ(g, colour.g);
    EXPECT_EQ(b, colour.b);
  }
  for (int tile = 1; tile <= 12; ++tile) {
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; x += 2) {
        int byte = -1;
        in >> byte;
        ASSERT_EQ(byte, SamplePixel(tile, x, y) << 4 | SamplePixel(tile, x + 1, y))
            << "tile " << tile << " (" << x << ", " << y << ")";
      }
    }
  }
  int extra;
  EXPECT_FALSE(in >> extra);  // exactly 200 bytes a tile

  Outcome named = Coltool("c ROAD-1.COL --name=grass");
  EXPECT_NE(named.out.find("grass_tiles[GRASS_TILE_COUNT]"), std::string::npos) << named.out;
}

}  // namespace
