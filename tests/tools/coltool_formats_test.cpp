#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/ega_palette.h"
#include "support/png_chunks.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"
#include "tools/coltool_run.h"

namespace {

std::string EgaColours() {
  std::string text;
  char line[16];
  for (const platform::Rgb& c : platform::kEgaPalette) {
    std::snprintf(line, sizeof line, "%d %d %d\n", c.r, c.g, c.b);
    text += line;
  }
  return text;
}

// Each palette file is read back as the programs that use it define the
// format, by a reader that is not ours, and
// holds the 16 colours in colour-number order, whether written to a file
// or to standard output.
TEST(ColtoolPalette, EveryFormatHoldsTheSixteenColoursInOrder) {
  TempDrive drive;
  std::ofstream("read_palette.py")
      << "import sys\n"
         "kind, path = sys.argv[1], sys.argv[2]\n"
         "data = open(path, 'rb').read()\n"
         "if kind == 'gpl':\n"
         "    lines = data.decode('ascii').splitlines()\n"
         "    assert lines[0] == 'GIMP Palette' and 'Columns: 4' in lines, lines[:4]\n"
         "    entries = [l for l in lines[1:] if l.strip() and not l.startswith('#') and ':' not in l]\n"
         "    colours = [tuple(int(v) for v in l.split()[:3]) for l in entries]\n"
         "    assert [l.split(None, 3)[3] for l in entries][8] == 'dark grey'\n"
         "elif kind == 'pal':\n"
         "    lines = data.split(b'\\r\\n')\n"
         "    assert lines[0] == b'JASC-PAL' and lines[1] == b'0100' and int(lines[2]) == 16, lines[:3]\n"
         "    assert lines[19] == b'' and len(lines) == 20\n"
         "    colours = [tuple(int(v) for v in line.split()) for line in lines[3:19]]\n"
         "elif kind == 'hex':\n"
         "    lines = data.decode('ascii').split('\\n')\n"
         "    assert lines[16] == '' and len(lines) == 17\n"
         "    colours = [tuple(bytes.fromhex(line)) for line in lines[:16]]\n"
         "elif kind == 'act':\n"
         "    assert len(data) == 772, len(data)\n"
         "    assert data[768:] == bytes([0, 16, 0xFF, 0xFF]), data[768:]\n"
         "    assert data[48:768] == bytes(720)\n"
         "    colours = [tuple(data[i:i + 3]) for i in range(0, 48, 3)]\n"
         "for c in colours:\n"
         "    print('%d %d %d' % c)\n";
  for (const char* format : {"gpl", "pal", "hex", "act"}) {
    Outcome written = Coltool(std::string("palette ") + format + " ega." + format);
    ASSERT_EQ(written.code, 0) << format << ": " << written.err;
    EXPECT_EQ(written.out, "") << format;
    Outcome read = Shell(std::string("/usr/bin/python3 read_palette.py ") + format + " ega." + format);
    EXPECT_EQ(read.code, 0) << format << ": " << read.err;
    EXPECT_EQ(read.out, EgaColours()) << format;
    std::string file = FileContent(std::string("ega.") + format);
    for (const std::string& out : {std::string(""), std::string(" -")}) {
      Outcome printed = Coltool(std::string("palette ") + format + out);
      EXPECT_EQ(printed.code, 0) << format;
      EXPECT_TRUE(printed.out == file) << format << out;
    }
  }
}

// A sheet exported at scale 8 and scaled down to scale 4 by Pillow's
// bilinear filter holds colours between the 16 at every block's edge:
// import refuses it, and import --nearest gives back the tile set and says
// what it changed. An exact sheet, also with transparency, changes nothing.
TEST(ColtoolImport, NearestTakesAScaledSheetBackToItsTiles) {
  TempDrive drive;
  const std::string set = FileContent(SampleFile("SET.COL"));
  ASSERT_EQ(Coltool("export SET.COL big.png --layout grid --scale 8").code, 0);
  ASSERT_EQ(Shell("/usr/bin/python3 -c \"from PIL import Image; "
                  "Image.open('big.png').convert('RGB').resize((320, 240), Image.BILINEAR).save('soft.png')\"")
                .code,
            0);
  Outcome exact = Coltool("import soft.png EXACT.COL");
  EXPECT_EQ(exact.code, 1);
  EXPECT_NE(exact.err.find("has colour #"), std::string::npos) << exact.err;

  Outcome nearest = Coltool("import soft.png BACK.COL --nearest");
  ASSERT_EQ(nearest.code, 0) << nearest.err;
  EXPECT_TRUE(FileContent("BACK.COL") == set);
  unsigned long changed = 0;
  double distance = 0;
  ASSERT_EQ(std::sscanf(nearest.err.c_str(),
                        "coltool: soft.png: %lu pixels changed to the nearest of the 16 colours, the largest "
                        "distance %lf",
                        &changed, &distance),
            2)
      << nearest.err;
  EXPECT_GT(changed, 0u);
  EXPECT_GT(distance, 0.0);

  for (const char* options : {"--scale 3", "--scale 2 --transparent"}) {
    ASSERT_EQ(Coltool(std::string("export SET.COL sheet.png ") + options).code, 0);
    Outcome same = Coltool("import sheet.png SAME.COL --nearest");
    ASSERT_EQ(same.code, 0) << options << same.err;
    EXPECT_TRUE(FileContent("SAME.COL") == set) << options;
    EXPECT_EQ(same.err,
              "coltool: sheet.png: 0 pixels changed to the nearest of the 16 colours, the largest distance 0.0; "
              "0 blocks decided by a weak majority\n")
        << options;
  }
}

// A sheet of one-pixel features made three times larger by a blur or a
// Lanczos filter: the eight blended pixels round each block's centre are
// far from its colour, the centre is not. import --nearest takes every tile
// back as it was and counts the blocks most of whose pixels were another
// colour; a sheet scaled by whole pixels has none.
TEST(ColtoolImport, NearestTakesABlurredSheetFromTheBlocksInnerPixels) {
  TempDrive drive;
  const std::string set = FileContent(SampleFile("SET.COL"));
  ASSERT_EQ(Coltool("export SET.COL small.png --layout grid").code, 0);
  struct Case {
    const char* what;
    const char* python;  // makes big.png from small.png
    bool weak;           // some blocks are decided against most of their pixels
  };
  const std::vector<Case> cases = {
      {"blurred at scale 3", "im.resize((240, 180), Image.NEAREST).filter(ImageFilter.GaussianBlur(0.8))", true},
      {"Lanczos at scale 3", "im.resize((240, 180), Image.LANCZOS)", true},
      {"Lanczos at scale 4", "im.resize((320, 240), Image.LANCZOS)", true},
      {"whole pixels at scale 4", "im.resize((320, 240), Image.NEAREST)", false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Shell(std::string("/usr/bin/python3 -c \"from PIL import Image, ImageFilter; "
                                "im = Image.open('small.png').convert('RGB'); ") +
                    c.python + ".save('big.png')\"")
                  .code,
              0)
        << c.what;
    Outcome nearest = Coltool("import big.png BACK.COL --nearest");
    ASSERT_EQ(nearest.code, 0) << c.what << ": " << nearest.err;
    EXPECT_TRUE(FileContent("BACK.COL") == set) << c.what;
    unsigned long changed = 0, weak = 0;
    double distance = 0;
    ASSERT_EQ(std::sscanf(nearest.err.c_str(),
                          "coltool: big.png: %lu pixels changed to the nearest of the 16 colours, the largest "
                          "distance %lf; %lu blocks decided by a weak majority",
                          &changed, &distance, &weak),
              3)
        << c.what << ": " << nearest.err;
    EXPECT_EQ(weak > 0, c.weak) << c.what << ": " << nearest.err;
  }
}

// What --nearest changes is counted in the file's own samples: a 16-bit
// sample one step from the colour is a change, though it rounds to the
// colour in 8 bits.
TEST(ColtoolImport, NearestCountsChangesAtTheFilesOwnDepth) {
  TempDrive drive;
  PngChunks png;
  png.width = 240;
  png.height = 20;
  png.bitDepth = 16;
  for (uint32_t y = 0; y < png.height; ++y) {
    std::vector<uint8_t> row(1 + 240 * 6, 0xFF);
    row[0] = 0;
    if (y == 7) {
      std::vector<uint8_t> blue = {0x00, 0x00, 0x00, 0x00, 0xAA, 0xAB};
      std::copy(blue.begin(), blue.end(), row.begin() + 1 + 6 * 30);
    }
    png.raw.insert(png.raw.end(), row.begin(), row.end());
  }
  png.Write("deep.png");
  Outcome run = Coltool("import deep.png DEEP.COL --nearest");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err,
            "coltool: deep.png: 1 pixels changed to the nearest of the 16 colours, the largest distance 0.0; "
            "0 blocks decided by a weak majority\n");
}

// Tiled's own renderer draws a map made on the written tileset: every
// pixel is the tile the map names, and with --transparent the empty colour
// shows nothing.
TEST(ColtoolTiled, TiledRendersAMapOfTheTilesPixelForPixel) {
  TempDrive drive;
  if (Shell("command -v tmxrasterizer").code != 0) {
    GTEST_SKIP() << "tmxrasterizer (Debian package tiled) is not installed";
  }
  SampleFile("ROAD.COL");
  drive.MakeDir("maps");
  for (int scale : {1, 2}) {
    for (bool transparent : {false, true}) {
      std::string where = "scale " + std::to_string(scale) + (transparent ? ", transparent" : "");
      Outcome run = Coltool("tiled ROAD.COL maps/road.tsx --scale " + std::to_string(scale) +
                            (transparent ? " --transparent" : ""));
      ASSERT_EQ(run.code, 0) << where << ": " << run.err;
      ASSERT_TRUE(std::ifstream("maps/road.png").good()) << where;
      const int side = 20 * scale;
      // Four by three cells holding tiles 12 down to 1.
      std::ofstream("maps/town.tmx")
          << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"4\" height=\"3\" "
             "tilewidth=\""
          << side << "\" tileheight=\"" << side
          << "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
             " <tileset firstgid=\"1\" source=\"road.tsx\"/>\n"
             " <layer id=\"1\" name=\"ground\" width=\"4\" height=\"3\">\n"
             "  <data encoding=\"csv\">\n12,11,10,9,\n8,7,6,5,\n4,3,2,1\n</data>\n"
             " </layer>\n"
             "</map>\n";
      Outcome render = Shell("QT_QPA_PLATFORM=offscreen timeout 60 tmxrasterizer maps/town.tmx town.png");
      ASSERT_EQ(render.code, 0) << where << ": " << render.err;
      PillowPicture town = ReadWithPillow("town.png");
      ASSERT_TRUE(town.read) << where;
      ASSERT_EQ(town.width, 4 * side) << where;
      ASSERT_EQ(town.height, 3 * side) << where;
      int wrong = 0;
      for (int y = 0; y < town.height; ++y) {
        for (int x = 0; x < town.width; ++x) {
          int tile = 12 - (y / side * 4 + x / side);
          uint8_t colour = SamplePixel(tile, x % side / scale, y % side / scale);
          const platform::Rgb& rgb = platform::kEgaPalette[colour];
          const uint8_t* pixel = town.Pixel(x, y);
          bool clear = transparent && colour == 15;
          bool right = clear ? pixel[3] == 0
                             : pixel[0] == rgb.r && pixel[1] == rgb.g && pixel[2] == rgb.b && pixel[3] == 255;
          if (!right && wrong++ == 0) {
            ADD_FAILURE() << where << ": pixel (" << x << ", " << y << ") of tile " << tile << " is "
                          << int{pixel[0]} << " " << int{pixel[1]} << " " << int{pixel[2]} << " " << int{pixel[3]}
                          << ", not colour " << int{colour};
          }
        }
      }
      EXPECT_EQ(wrong, 0) << where;
    }
  }
}

TEST(ColtoolTiled, TilesetNamesItsSheetAndTheTileGrid) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  Outcome run = Coltool("tiled ROAD.COL \"A&B.tsx\" --transparent");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(FileContent("A&B.tsx"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<tileset version=\"1.8\" name=\"A&amp;B\" tilewidth=\"20\" tileheight=\"20\" tilecount=\"12\" "
            "columns=\"4\">\n"
            " <image source=\"A&amp;B.png\" trans=\"ffffff\" width=\"80\" height=\"60\"/>\n"
            "</tileset>\n");
  EXPECT_EQ(FileContent("A&B.png").substr(1, 3), "PNG");
}

// A tileset names its sheet in XML or JSON, both UTF-8 text: a name in
// UTF-8 is written so that expat and Python's JSON read it back, and one
// with a control character or a byte that is not UTF-8 is refused, with
// nothing written.
TEST(ColtoolTiled, TheOutputsNameMustBeTextATilesetCanHold) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  const struct {
    const char* name;  // as the shell's printf writes it
    const char* shown;  // in the message; empty for a name that is taken
  } cases[] = {
      {"caf\\303\\251.tsx", ""},
      {"caf\\303\\251.tsj", ""},
      {"caf\\351.tsx", "caf\\351.tsx"},
      {"a\\001b.tsx", "a\\001b.tsx"},
      {"a\\tb.tsj", "a\\011b.tsj"},
  };
  for (const auto& c : cases) {
    const std::string name = "\"$(printf '" + std::string(c.name) + "')\"";
    Outcome run = Coltool("tiled ROAD.COL " + name);
    if (std::string(c.shown).empty()) {
      ASSERT_EQ(run.code, 0) << c.name << ": " << run.err;
      const char* read = std::string(c.name).find(".tsj") != std::string::npos
                             ? "import json, sys; print(json.load(open(sys.argv[1], 'rb'))['image'])"
                             : "import xml.etree.ElementTree as t, sys; print(t.parse(sys.argv[1]).find('image').get('source'))";
      Outcome parsed = Shell(std::string("/usr/bin/python3 -c \"") + read + "\" " + name);
      EXPECT_EQ(parsed.code, 0) << c.name << ": " << parsed.err;
      EXPECT_EQ(parsed.out, "caf\xC3\xA9.png\n") << c.name;
      Shell("rm -f caf*");
      continue;
    }
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_EQ(run.err, "coltool: " + std::string(c.shown) +
                           ": a tileset holds its name as UTF-8 text without control characters; give such a name\n")
        << c.name;
    EXPECT_EQ(Shell("ls").out, "ROAD.COL\nrun.err\nrun.out\n") << c.name;
  }
}

}  // namespace
