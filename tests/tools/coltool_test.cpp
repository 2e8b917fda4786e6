#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "command_table.h"
#include "machine/ega_palette.h"
#include "support/png_chunks.h"
#include "support/rgb_png.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"
#include "tools/coltool_run.h"

namespace {

struct LayoutCase {
  const char* layout;
  int width, height;      // at scale 1
  int column7, row7;      // where tile 7 stands, in tiles
  int column6, row6;      // and tile 6, all white
};

const LayoutCase kLayouts[] = {
    {"slots", 40, 120, 1, 0, 0, 5},
    {"strip", 240, 20, 6, 0, 5, 0},
    {"grid", 80, 60, 2, 1, 1, 1},
};

std::string Hex(const platform::Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// The sheet is read by Pillow, not by our own reader: a 4-bit indexed PNG
// with the 16 colours in colour-number order, each pixel where the layout
// puts it, white transparent only when asked. Import finds the layout and
// scale by itself and gives back the very file.
TEST(Coltool, ExportThenImportGivesTheSameFileForEveryLayout) {
  TempDrive drive;
  std::string original = FileContent(SampleFile());
  std::vector<std::string> egaPalette;
  for (const platform::Rgb& c : platform::kEgaPalette) egaPalette.push_back(Hex(c));
  for (const LayoutCase& c : kLayouts) {
    for (int scale : {1, 3}) {
      for (bool transparent : {false, true}) {
        std::string where = std::string(c.layout) + " x" + std::to_string(scale) + (transparent ? " transparent" : "");
        Outcome exported = Coltool("export SAMPLE.COL sheet.png --layout " + std::string(c.layout) +
                                   " --scale=" + std::to_string(scale) + (transparent ? " --transparent" : ""));
        ASSERT_EQ(exported.code, 0) << where << ": " << exported.err;
        std::string png = FileContent("sheet.png");
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[24], 4) << where << ": bit depth";
        EXPECT_EQ(png[25], 3) << where << ": colour type, indexed";
        PillowPicture sheet = ReadWithPillow("sheet.png");
        ASSERT_TRUE(sheet.read) << where;
        EXPECT_EQ(sheet.mode, "P") << where;
        EXPECT_EQ(sheet.palette, egaPalette) << where;
        ASSERT_EQ(sheet.width, c.width * scale) << where;
        ASSERT_EQ(sheet.height, c.height * scale) << where;
        // Pixel (3, 5) of tile 7, and of tile 1 at the origin, block by block.
        for (int d = 0; d < scale; ++d) {
          for (auto [tile, column, row] : {std::tuple{7, c.column7, c.row7}, std::tuple{1, 0, 0}}) {
            const uint8_t* pixel = sheet.Pixel((column * 20 + 3) * scale + d, (row * 20 + 5) * scale + d);
            const platform::Rgb& colour = platform::kEgaPalette[SamplePixel(tile, 3, 5)];
            EXPECT_EQ(Hex({pixel[0], pixel[1], pixel[2]}), Hex(colour)) << where << " tile " << tile;
          }
        }
        // Tile 6 is all white, the empty colour; tile 1 holds no white at (0, 0).
        const uint8_t* empty = sheet.Pixel(c.column6 * 20 * scale + scale, c.row6 * 20 * scale + 19 * scale);
        EXPECT_EQ(empty[3], transparent ? 0 : 255) << where;
        EXPECT_EQ(sheet.Pixel(0, 0)[3], 255) << where;
        Outcome imported = Coltool("import sheet.png BACK.COL");
        ASSERT_EQ(imported.code, 0) << where << ": " << imported.err;
        EXPECT_TRUE(FileContent("BACK.COL") == original) << where;
        std::remove("BACK.COL");
      }
    }
  }
}

// A strip of white from a palette of that one colour, but for pixel
// (100, 3), which names palette entry 1.
PngChunks OnePaletteEntry(uint8_t bitDepth) {
  PngChunks png;
  png.width = 240;
  png.height = 20;
  png.colourType = 3;
  png.bitDepth = bitDepth;
  png.extra.push_back({"PLTE", {0xFF, 0xFF, 0xFF}});
  const size_t depth = bitDepth, rowBytes = (240 * depth + 7) / 8;
  for (uint32_t y = 0; y < png.height; ++y) {
    std::vector<uint8_t> row(1 + rowBytes, 0);
    if (y == 3) row[1 + 100 * depth / 8] = static_cast<uint8_t>(1u << (8 - depth - 100 * depth % 8));
    png.raw.insert(png.raw.end(), row.begin(), row.end());
  }
  return png;
}

struct BadSheetCase {
  const char* name;
  const char* options;
  std::function<void()> make;  // writes in.png
  const char* message;        // a part of what coltool says
};

TEST(Coltool, ImportRefusesPicturesThatDoNotFitAndWritesNothing) {
  TempDrive drive;
  auto white = [](int width, int height) {
    return std::vector<uint8_t>(static_cast<size_t>(width * height * 3), 0xFF);
  };
  auto paint = [](std::vector<uint8_t>& rgb, int width, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    size_t at = 3 * static_cast<size_t>(y * width + x);
    rgb[at] = r, rgb[at + 1] = g, rgb[at + 2] = b;
  };
  const BadSheetCase cases[] = {
      {"foreign colour", "",
       [&] {
         std::vector<uint8_t> rgb = white(40, 120);
         paint(rgb, 40, 37, 5, 0x12, 0x34, 0x56);
         WriteRgb("in.png", 40, 120, rgb);
       },
       "in.png: pixel (37, 5) has colour #123456"},
      {"near-EGA colour", "",
       [&] {
         std::vector<uint8_t> rgb = white(240, 20);
         paint(rgb, 240, 0, 0, 0xAB, 0x00, 0x00);  // red is AA
         WriteRgb("in.png", 240, 20, rgb);
       },
       "pixel (0, 0) has colour #AB0000"},
      {"the size is judged before the colours", "",
       [&] {
         std::vector<uint8_t> rgb = white(41, 120);
         paint(rgb, 41, 0, 0, 0x12, 0x34, 0x56);
         WriteRgb("in.png", 41, 120, rgb);
       },
       "the picture is 41 x 120 pixels, which is no layout at a whole scale; the nearest sizes that would work: "
       "40 x 120 (slots), 240 x 20 (strip), 80 x 60 (grid)"},
      {"scales differ", "", [&] { WriteRgb("in.png", 80, 360, white(80, 360)); },
       "the picture is 80 x 360 pixels, which is no layout"},
      {"nearest at a larger scale", "", [&] { WriteRgb("in.png", 2561, 7680, white(2561, 7680)); },
       "2560 x 7680 (slots)"},
      {"strip when slots are asked for", "--layout slots", [&] { WriteRgb("in.png", 240, 20, white(240, 20)); },
       "the picture is 240 x 20 pixels; the slots layout needs 40 x 120 or a whole multiple of it"},
      {"broken block", "",
       [&] {
         std::vector<uint8_t> rgb = white(80, 240);
         paint(rgb, 80, 11, 7, 0, 0, 0);  // (11, 7): the last of block (10, 6)
         WriteRgb("in.png", 80, 240, rgb);
       },
       "at scale 2 pixel (11, 7) differs from pixel (10, 6)"},
      {"partly transparent", "",
       [&] {
         std::vector<uint8_t> rgba(40 * 120 * 4, 0xFF);
         rgba[4 * (2 * 40 + 1) + 3] = 0x80;
         png_image png;
         std::memset(&png, 0, sizeof png);
         png.version = PNG_IMAGE_VERSION;
         png.width = 40;
         png.height = 120;
         png.format = PNG_FORMAT_RGBA;
         png_image_write_to_file(&png, "in.png", 0, rgba.data(), 0, nullptr);
       },
       "pixel (1, 2) is partly transparent (#FFFFFF80)"},
      {"not a PNG", "", [] { std::ofstream("in.png") << "GIF89a"; }, "in.png: not a PNG file"},
      {"palette index past the palette", "", [] { OnePaletteEntry(4).Write("in.png"); },
       "in.png: pixel (100, 3) has a palette index outside the file's palette"},
      {"palette index past the palette, nearest", "--nearest", [] { OnePaletteEntry(1).Write("in.png"); },
       "in.png: pixel (100, 3) has a palette index outside the file's palette"},
  };
  std::string old = FileContent(SampleFile("OUT.COL"));
  for (const BadSheetCase& c : cases) {
    c.make();
    Outcome run = Coltool("import in.png OUT.COL " + std::string(c.options));
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    EXPECT_TRUE(FileContent("OUT.COL") == old) << c.name;
    Outcome fresh = Coltool("import in.png NEW.COL " + std::string(c.options));
    EXPECT_EQ(fresh.code, 1) << c.name;
    EXPECT_FALSE(std::ifstream("NEW.COL").good()) << c.name;
  }
}

// A chunk that claims more bytes than the file holds is found so before
// any room is taken for it: with 1 GB to spare the file is still named as
// cut short, in either mode of import.
TEST(Coltool, ImportFindsAChunkLongerThanTheFileCutShort) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  TempDrive drive;
  for (const char* type : {"tEXt", "zTXt", "iCCP"}) {
    std::vector<uint8_t> bytes = PngChunks().Bytes();
    bytes.resize(33);  // the signature and the header chunk
    for (uint8_t b : PngChunks::Be32(0x7FFFFFFF)) bytes.push_back(b);
    bytes.insert(bytes.end(), type, type + 4);
    bytes.resize(51, 0);
    Store("in.png", bytes);
    for (const char* options : {"", " --nearest"}) {
      Outcome run = Shell("ulimit -v 1000000; " + ColtoolCommand() + " import in.png OUT.COL" + options);
      EXPECT_EQ(run.code, 1) << type << options;
      EXPECT_EQ(run.err, "coltool: in.png: the PNG is damaged: the file is cut short\n") << type << options;
    }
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
  EXPECT_EQ(missing.err, "coltool: NONE.COL: no such file\n");
}

TEST(Coltool, UsageErrorsExitTwoAndHelpExitsZero) {
  TempDrive drive;
  SampleFile();
  const char* const usage[] = {
      "",
      "paint SAMPLE.COL",
      "help paint",
      "help export import",
      "info",
      "info SAMPLE.COL extra",
      "export SAMPLE.COL out.png --scale 0",
      "export SAMPLE.COL out.png --scale 65",
      "export SAMPLE.COL out.png --scale two",
      "export SAMPLE.COL out.png --layout diagonal",
      "export SAMPLE.COL out.png --scale 2 --scale 3",
      "c SAMPLE.COL --name 2tiles",
      "c SAMPLE.COL --name road-tiles",
      "palette",
      "palette bmp",
      "palette gpl out.gpl extra",
      "tiled SAMPLE.COL -",
  };
  for (const char* args : usage) {
    Outcome run = Coltool(args);
    EXPECT_EQ(run.code, 2) << args;
    EXPECT_NE(run.err.find("usage: coltool"), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(run.out, "") << args;
  }
  EXPECT_FALSE(std::ifstream("out.png").good());
  // The rule refused by is the rule told.
  EXPECT_NE(Coltool("c SAMPLE.COL --name 2tiles").err.find("not starting with a digit"), std::string::npos);
  for (const Command& command : Commands()) {
    const std::string name = command.name;
    const std::string usageLine = "usage: coltool " + name + " ";
    for (const std::string& args : {name + " --help", "help " + name}) {
      Outcome run = Coltool(args);
      EXPECT_EQ(run.code, 0) << args;
      EXPECT_EQ(run.out.rfind(usageLine, 0), 0u) << args << ": " << run.out;
    }
  }
  for (const char* args : {"--help", "help"}) {
    Outcome run = Coltool(args);
    EXPECT_EQ(run.code, 0) << args;
    EXPECT_EQ(run.out.rfind("usage: coltool COMMAND", 0), 0u) << run.out;
  }
  Outcome version = Coltool("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("coltool ") + KALDER_VERSION + "\n");

  const struct {
    const char* args;
    std::string err;
  } wrong[] = {
      {"--bogus", "coltool: unrecognized option '--bogus'\nTry 'coltool --help' for more information.\n"},
      {"-x info", "coltool: invalid option -- 'x'\nTry 'coltool --help' for more information.\n"},
      {"frob", "coltool: unknown command frob\n\nusage: coltool COMMAND"},
      // A command's options are refused in the same words, pointing to its help.
      {"info SAMPLE.COL --scale 2",
       "coltool info: unrecognized option '--scale'\nTry 'coltool help info' for more information.\n"},
      {"tiled SAMPLE.COL out.tsx --layout strip",
       "coltool tiled: unrecognized option '--layout'\nTry 'coltool help tiled' for more information.\n"},
      {"import in.png OUT.COL -x",
       "coltool import: invalid option -- 'x'\nTry 'coltool help import' for more information.\n"},
      {"import in.png OUT.COL --layout",
       "coltool import: option '--layout' requires an argument\nTry 'coltool help import' for more information.\n"},
      {"export SAMPLE.COL out.png --scale",
       "coltool export: option '--scale' requires an argument\nTry 'coltool help export' for more information.\n"},
      {"export SAMPLE.COL out.png --transparent=yes",
       "coltool export: option '--transparent' doesn't allow an argument\n"
       "Try 'coltool help export' for more information.\n"},
  };
  for (const auto& c : wrong) {
    Outcome run = Coltool(c.args);
    EXPECT_EQ(run.code, 2) << c.args;
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args;
  }
}

// After "--" a name that starts with "-" is a file; "-" alone is standard
// input or output wherever a file is read or written.
TEST(Coltool, DashesEndTheOptionsAndStandForTheStandardStreams) {
  TempDrive drive;
  std::string original = FileContent(SampleFile("-x.COL"));
  Outcome info = Coltool("info -- -x.COL");
  EXPECT_EQ(info.code, 0) << info.err;
  EXPECT_EQ(info.out.rfind("-x.COL: KALDER tile file, 12 tiles\n", 0), 0u) << info.out;
  EXPECT_EQ(Coltool("info -x.COL").code, 2);

  Outcome piped = Shell(ColtoolCommand() + " export --scale 2 -- - - < -x.COL | " + ColtoolCommand() +
                        " import - - | " + ColtoolCommand() + " info - ");
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(piped.out.rfind("standard input: KALDER tile file, 12 tiles\n", 0), 0u) << piped.out;
  Outcome back = Shell(ColtoolCommand() + " export -- -x.COL - | " + ColtoolCommand() + " import - BACK.COL");
  EXPECT_EQ(back.code, 0) << back.err;
  EXPECT_TRUE(FileContent("BACK.COL") == original);
  Outcome header = Shell(ColtoolCommand() + " c - < -x.COL");
  EXPECT_EQ(header.code, 0) << header.err;
  EXPECT_NE(header.out.find("tiles_palette[16][3]"), std::string::npos);
  Outcome bad = Shell("echo nonsense | " + ColtoolCommand() + " info -");
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err.rfind("coltool: standard input: not a KALDER tile file", 0), 0u) << bad.err;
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
                             "  printf(\"%d %d %d %d\\n\", ROAD_1_TILE_COUNT, ROAD_1_TILE_WIDTH, ROAD_1_TILE_HEIGHT,\n"
                             "         ROAD_1_EMPTY_COLOUR);\n"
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
  int count = 0, width = 0, height = 0, empty = 0;
  in >> count >> width >> height >> empty;
  EXPECT_EQ(count, 12);
  EXPECT_EQ(empty, 15);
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
