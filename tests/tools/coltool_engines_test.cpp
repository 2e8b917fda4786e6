/*
 * Runs coltool's commands on a sample tile set in a temporary drive and reads the pictures,
 * tilesets and data files back, largely through other programs: Pillow, Python's json, Tiled's
 * renderer and an npm parser. Expected pixels come from SamplePixel and the EGA palette, so a
 * mistake that export and import share still shows; the Tiled test instead compares with coltool's
 * own unpadded sheet. A test creates its TempDrive before the sample, since the file names that
 * follow are relative to that drive. Exit code 2 stands for a usage error and 1 for a file that
 * could not be read or written. The Tiled and Aseprite tests skip where their outside tool cannot
 * be had.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "machine/ega_palette.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"
#include "tools/coltool_run.h"

namespace {

// The sample's colour at (x, y) of tile 1..12, a pixel scale x scale.
uint8_t Expected(int tile, int x, int y, int scale) { return SamplePixel(tile, x / scale, y / scale); }

// Colour 15 doubles as the empty colour. On a transparent sheet only its alpha is checked, because
// the red, green and blue of an invisible pixel do not matter. Any other pixel must match the
// palette exactly and be fully opaque, so a tile pixel that turned half transparent fails too.
bool IsColour(const uint8_t* rgba, uint8_t colour, bool transparent) {
  if (transparent && colour == 15) return rgba[3] == 0;
  const platform::Rgb& c = platform::kEgaPalette[colour];
  return rgba[0] == c.r && rgba[1] == c.g && rgba[2] == c.b && rgba[3] == 255;
}

// One export to try. The layout, scale and padding go to coltool as options; columns and rows do
// not, they are what the layout is expected to produce. Their product must be 12, the number of
// tiles, or the size and ownership checks no longer add up.
struct Padded {
  const char* layout;
  int columns, rows;
  int scale, spacing, margin, extrude;
  bool transparent;
};

// Where a tile's top-left pixel stands on a padded sheet, the column and
// row of index i as each layout numbers them.
void Origin(const Padded& c, int index, int& x, int& y) {
  // Slots fill a column downwards before starting the next, while grid and strip fill a row first.
  // Index 7 is column 1, row 1 in slots of 6 rows, but column 3, row 1 in a grid of 4 columns.
  const bool slots = std::string(c.layout) == "slots";
  const int column = slots ? index / c.rows : index % c.columns;
  const int row = slots ? index % c.rows : index / c.columns;
  // From one tile's left edge to the next lie the tile, its own extruded edge, the spacing and the
  // neighbour's extruded edge, hence twice the extrusion. Scale 2, spacing 0 and extrusion 3 give
  // 40 + 0 + 6 = 46.
  const int step = 20 * c.scale + c.spacing + 2 * c.extrude;
  // The first tile starts past the margin and its own extruded edge. With margin 0, extrusion 3
  // and a step of 46, index 7 of the slots case stands at 3 + 46 = 49 both across and down.
  x = c.margin + c.extrude + column * step;
  y = c.margin + c.extrude + row * step;
}

// Every pixel of a padded sheet, as Pillow reads it, is a tile's, an
// extruded edge's (the colour of the tile's nearest pixel), or the empty
// colour; with no padding the file is the one export always wrote.
TEST(ColtoolPadding, EveryPixelIsATilesItsExtrudedEdgesOrEmpty) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  // Each layout appears, with padding values that differ from one another, so that two options
  // swapped by mistake change the sheet. Zeros are mixed in to test one kind of padding without
  // another, and two cases are transparent.
  const Padded cases[] = {
      {"grid", 4, 3, 1, 2, 3, 1, false},
      {"slots", 2, 6, 2, 0, 0, 3, true},
      {"strip", 12, 1, 1, 5, 0, 0, false},
      {"grid", 4, 3, 3, 0, 4, 0, true},
  };
  for (const Padded& c : cases) {
    const std::string where = std::string(c.layout) + " scale " + std::to_string(c.scale) + " spacing " +
                              std::to_string(c.spacing) + " margin " + std::to_string(c.margin) + " extrude " +
                              std::to_string(c.extrude);
    Outcome run = Coltool(std::string("export ROAD.COL sheet.png --layout ") + c.layout + " --scale " +
                          std::to_string(c.scale) + " --spacing " + std::to_string(c.spacing) + " --margin " +
                          std::to_string(c.margin) + " --extrude " + std::to_string(c.extrude) +
                          (c.transparent ? " --transparent" : ""));
    ASSERT_EQ(run.code, 0) << where << ": " << run.err;
    PillowPicture sheet = ReadWithPillow("sheet.png");
    ASSERT_TRUE(sheet.read) << where;
    EXPECT_EQ(sheet.mode, "P") << where;
    const int side = 20 * c.scale;
    // The gap between two tiles, without the tiles themselves. The outer border has the margin and
    // one extrusion on each side. The first case is 2 * (3 + 1) + 4 * 20 + 3 * 4 = 100 wide and 8
    // + 60 + 2 * 4 = 76 high.
    const int between = c.spacing + 2 * c.extrude;
    // These two stop the test on a wrong size, because the loops below index the picture by
    // positions worked out from the expected layout and would read outside a smaller sheet.
    ASSERT_EQ(sheet.width, 2 * (c.margin + c.extrude) + c.columns * side + (c.columns - 1) * between) << where;
    ASSERT_EQ(sheet.height, 2 * (c.margin + c.extrude) + c.rows * side + (c.rows - 1) * between) << where;
    // Which tile covers each pixel of the sheet, extruded edge included. Tiles are stored as index
    // + 1 so that 0 can mean that no tile claims the pixel.
    std::vector<int> owner(static_cast<size_t>(sheet.width * sheet.height), 0);
    int wrong = 0;
    for (int index = 0; index < 12; ++index) {
      int left, top;
      Origin(c, index, left, top);
      for (int y = -c.extrude; y < side + c.extrude; ++y) {
        for (int x = -c.extrude; x < side + c.extrude; ++x) {
          // Outside the tile the coordinates are pulled back to its nearest edge pixel, which is
          // the colour extrusion must repeat; a corner of the border therefore takes the tile's
          // corner pixel. The range is in scaled pixels, and Expected divides by the scale
          // afterwards.
          const int tx = std::clamp(x, 0, side - 1), ty = std::clamp(y, 0, side - 1);
          owner[static_cast<size_t>((top + y) * sheet.width + left + x)] = index + 1;
          // The increment runs only for a mismatch, so every wrong pixel is counted but just the
          // first is described. The second pass shares the counter and stays quiet if this one has
          // already reported.
          if (!IsColour(sheet.Pixel(left + x, top + y), Expected(index + 1, tx, ty, c.scale), c.transparent) &&
              wrong++ == 0) {
            ADD_FAILURE() << where << ": tile " << index + 1 << " at (" << x << ", " << y << ")";
          }
        }
      }
    }
    // What no tile claimed is margin or spacing and must be empty. The slots case has neither, so
    // its tiles and their edges cover the whole sheet and this pass finds nothing to check there.
    for (int y = 0; y < sheet.height; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        if (owner[static_cast<size_t>(y * sheet.width + x)] == 0 && !IsColour(sheet.Pixel(x, y), 15, c.transparent) &&
            wrong++ == 0) {
          ADD_FAILURE() << where << ": pixel (" << x << ", " << y << ") between the tiles is not empty";
        }
      }
    }
    EXPECT_EQ(wrong, 0) << where;
  }

  ASSERT_EQ(Coltool("export ROAD.COL plain.png --layout grid --scale 2").code, 0);
  ASSERT_EQ(Coltool("export ROAD.COL zero.png --layout grid --scale 2 --spacing 0 --margin 0 --extrude 0").code, 0);
  // Compared as a plain truth value, so that a failure does not print two whole PNG files.
  EXPECT_TRUE(FileContent("plain.png") == FileContent("zero.png"));
  // Two folders let both runs use the same file names. A tileset names its picture, so different
  // names would make the two texts differ for a reason that has nothing to do with padding.
  drive.MakeDir("plain");
  drive.MakeDir("zero");
  ASSERT_EQ(Coltool("tiled ROAD.COL plain/road.tsx").code, 0);
  ASSERT_EQ(Coltool("tiled ROAD.COL zero/road.tsx --spacing 0 --margin 0 --extrude 0").code, 0);
  EXPECT_EQ(FileContent("zero/road.tsx"), FileContent("plain/road.tsx"));
  EXPECT_TRUE(FileContent("zero/road.png") == FileContent("plain/road.png"));
}

TEST(ColtoolPadding, OutOfRangeValuesAreUsageErrors) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  // One value just above the range, one just below it, one that is no number and one that is not
  // whole. All four must get the same message with the allowed range, and be refused before a
  // sheet is written.
  for (const char* option : {"--spacing 256", "--margin -1", "--extrude x", "--spacing 1.5"}) {
    Outcome run = Coltool(std::string("export ROAD.COL sheet.png ") + option);
    EXPECT_EQ(run.code, 2) << option;
    EXPECT_NE(run.err.find("from 0 to 255"), std::string::npos) << option << ": " << run.err;
    EXPECT_FALSE(std::ifstream("sheet.png").good()) << option;
  }
}

// Tiled's own renderer, given a map of every tile on a padded and
// extruded tileset, in both of Tiled's forms (an XML map on a .tsx, a
// JSON map on a .tsj), draws exactly the unpadded sheet.
TEST(ColtoolTiled, APaddedTilesetIsCutRightInBothForms) {
  TempDrive drive;
  // Checked before any work, since nothing here can be verified without the renderer.
  if (Shell("command -v tmxrasterizer").code != 0) GTEST_SKIP() << "tmxrasterizer (Debian package tiled) is not installed";
  SampleFile("ROAD.COL");
  ASSERT_EQ(Coltool("export ROAD.COL plain.png --layout grid --scale 2").code, 0);
  PillowPicture plain = ReadWithPillow("plain.png");
  ASSERT_TRUE(plain.read);
  drive.MakeDir("maps");
  // The map lays tiles 1 to 12 out row by row in 4 columns, the order of the grid layout, with 40
  // pixels for a tile of 20 at scale 2. A correct rendering therefore has the size and content of
  // plain.png. The tileset is named relative to the map, which is why coltool writes it into maps
  // as well.
  std::ofstream("maps/town.tmx") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" "
                                    "width=\"4\" height=\"3\" tilewidth=\"40\" tileheight=\"40\" infinite=\"0\" "
                                    "nextlayerid=\"2\" nextobjectid=\"1\">\n"
                                    " <tileset firstgid=\"1\" source=\"road.tsx\"/>\n"
                                    " <layer id=\"1\" name=\"ground\" width=\"4\" height=\"3\">\n"
                                    "  <data encoding=\"csv\">\n1,2,3,4,\n5,6,7,8,\n9,10,11,12\n</data>\n"
                                    " </layer>\n"
                                    "</map>\n";
  // The same map in JSON. Its ids, sizes and order must stay in step with the XML one, because
  // both renderings are compared with the same unpadded sheet.
  std::ofstream("maps/town.tmj") << "{ \"type\": \"map\", \"version\": \"1.8\", \"orientation\": \"orthogonal\",\n"
                                    "  \"renderorder\": \"right-down\", \"width\": 4, \"height\": 3,\n"
                                    "  \"tilewidth\": 40, \"tileheight\": 40, \"infinite\": false,\n"
                                    "  \"nextlayerid\": 2, \"nextobjectid\": 1,\n"
                                    "  \"tilesets\": [{ \"firstgid\": 1, \"source\": \"road.tsj\" }],\n"
                                    "  \"layers\": [{ \"id\": 1, \"name\": \"ground\", \"type\": \"tilelayer\",\n"
                                    "    \"width\": 4, \"height\": 3, \"x\": 0, \"y\": 0, \"opacity\": 1, \"visible\": true,\n"
                                    "    \"data\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12] }] }\n";
  for (const char* form : {"tsx", "tsj"}) {
    Outcome run = Coltool(std::string("tiled ROAD.COL maps/road.") + form + " --scale 2 --spacing 3 --margin 2 --extrude 2");
    ASSERT_EQ(run.code, 0) << form << ": " << run.err;
    const std::string map = std::string("maps/town.") + (std::string(form) == "tsx" ? "tmx" : "tmj");
    // The offscreen platform lets the Qt program run without a display, and the timeout turns a
    // hang into a failed test.
    Outcome render = Shell("QT_QPA_PLATFORM=offscreen timeout 60 tmxrasterizer " + map + " town.png");
    ASSERT_EQ(render.code, 0) << form << ": " << render.err;
    PillowPicture town = ReadWithPillow("town.png");
    ASSERT_TRUE(town.read) << form;
    ASSERT_EQ(town.width, plain.width) << form;
    ASSERT_EQ(town.height, plain.height) << form;
    // A cut that is off by even one pixel brings in an extruded edge or drops a row or column, so
    // equality of all pixels proves both margin and spacing.
    EXPECT_TRUE(town.rgba == plain.rgba) << form << ": the map differs from the unpadded sheet";
  }
  // The JSON tileset says where Tiled cuts: past the extruded edges.
  const std::string json = FileContent("maps/road.tsj");
  // Tiled knows nothing of extrusion, so it is folded into the other two values: margin 2 + 2 = 4
  // and spacing 3 + 2 * 2 = 7. The picture is then 2 * 4 + 4 * 40 + 3 * 7 = 189 wide and 8 + 120 +
  // 2 * 7 = 142 high.
  for (const char* field : {"\"type\": \"tileset\"", "\"margin\": 4", "\"spacing\": 7", "\"tilecount\": 12",
                            "\"columns\": 4", "\"image\": \"road.png\"", "\"imagewidth\": 189",
                            "\"imageheight\": 142", "\"tilewidth\": 40"}) {
    EXPECT_NE(json.find(field), std::string::npos) << field << " in\n" << json;
  }
}

// The sheet data, read as JSON by Python, has the frames an Aseprite
// loader reads, in both forms; each frame cut from the sheet is the tile.
TEST(ColtoolSheetData, EachFrameCutFromTheSheetIsItsTileInBothForms) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  // The hash form keys its frames by file name; the script turns it into the array form first, so
  // both go through the same checks. A failed assert ends Python with a nonzero code, which the
  // test sees. Each frame then prints one line: name, width, height and the cropped RGBA bytes in
  // hex.
  std::ofstream("frames.py")
      << "import json, sys\n"
         "from PIL import Image\n"
         "data = json.load(open(sys.argv[1]))\n"
         "frames = data['frames']\n"
         "if sys.argv[2] == 'hash':\n"
         "    assert isinstance(frames, dict)\n"
         "    frames = [dict(f, filename=k) for k, f in frames.items()]\n"
         "meta = data['meta']\n"
         "sheet = Image.open(meta['image']).convert('RGBA')\n"
         "assert [meta['size']['w'], meta['size']['h']] == list(sheet.size), meta['size']\n"
         "assert meta['scale'] == sys.argv[3] and meta['app'] and meta['version'] and meta['format']\n"
         "assert len(frames) == 12\n"
         "for f in frames:\n"
         "    r = f['frame']\n"
         "    assert f['rotated'] is False and f['trimmed'] is False and f['duration'] > 0\n"
         "    assert f['spriteSourceSize'] == {'x': 0, 'y': 0, 'w': r['w'], 'h': r['h']}\n"
         "    assert f['sourceSize'] == {'w': r['w'], 'h': r['h']}\n"
         "    print(f['filename'], r['w'], r['h'],\n"
         "          sheet.crop((r['x'], r['y'], r['x'] + r['w'], r['y'] + r['h'])).tobytes().hex())\n";
  for (const char* form : {"array", "hash"}) {
    Outcome run = Coltool(std::string("export ROAD.COL road.png --layout slots --scale 2 --spacing 1 --extrude 1 "
                                      "--data road.json --data-format ") + form);
    ASSERT_EQ(run.code, 0) << form << ": " << run.err;
    // The last argument is the scale, compared as text because the data holds it as a string.
    Outcome read = Shell(std::string("/usr/bin/python3 frames.py road.json ") + form + " 2");
    ASSERT_EQ(read.code, 0) << form << ": " << read.err;
    std::istringstream lines(read.out);
    for (int tile = 1; tile <= 12; ++tile) {
      std::string name, hex;
      int w = 0, h = 0;
      // No field contains a space, so reading word by word stays in step with the lines. A missing
      // frame stops the test here.
      ASSERT_TRUE(lines >> name >> w >> h >> hex) << form << ", tile " << tile;
      char expectedName[16];
      std::snprintf(expectedName, sizeof expectedName, "road-%02d.png", tile);
      // Frames are expected in tile order, in the hash form too: Python keeps the keys in the
      // order they have in the file.
      EXPECT_EQ(name, expectedName) << form;
      ASSERT_EQ(w, 40);
      ASSERT_EQ(h, 40);
      // Eight hex digits a pixel, alpha always ff as the sheet is not transparent. A frame that
      // included the extruded edge would be 42 wide, and one that was shifted would differ in
      // these digits.
      std::string expected;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          const platform::Rgb& c = platform::kEgaPalette[Expected(tile, x, y, 2)];
          char pixel[9];
          std::snprintf(pixel, sizeof pixel, "%02x%02x%02xff", c.r, c.g, c.b);
          expected += pixel;
        }
      }
      EXPECT_EQ(hex, expected) << form << ": frame of tile " << tile;
    }
  }
}

TEST(ColtoolSheetData, DataNeedsFilesAndAFailedDataWriteLeavesNoSheet) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  // Three usage errors: data beside a sheet sent to standard output, a data format without a data
  // file, and a format that does not exist.
  EXPECT_EQ(Coltool("export ROAD.COL - --data road.json").code, 2);
  EXPECT_EQ(Coltool("export ROAD.COL road.png --data-format hash").code, 2);
  EXPECT_EQ(Coltool("export ROAD.COL road.png --data road.json --data-format list").code, 2);
  // A folder with the data file's name makes that write fail while the sheet itself could still be
  // written, which is the case where a lone sheet might be left.
  drive.MakeDir("road.json");
  Outcome run = Coltool("export ROAD.COL road.png --data road.json");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("road.json"), std::string::npos) << run.err;
  EXPECT_FALSE(std::ifstream("road.png").good()) << "both or neither";
}

// Each tile as a picture of its own, indexed as the sheets are; a failure
// on the seventh leaves the folder as it was.
TEST(ColtoolSplit, WritesTwelvePicturesOrNone) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  // The folder brushes does not exist yet, so this also shows that split makes it.
  Outcome run = Coltool("split ROAD.COL brushes --scale 3 --transparent");
  ASSERT_EQ(run.code, 0) << run.err;
  for (int tile = 1; tile <= 12; ++tile) {
    char name[32];
    std::snprintf(name, sizeof name, "brushes/road-%02d.png", tile);
    PillowPicture picture = ReadWithPillow(name);
    ASSERT_TRUE(picture.read) << name;
    EXPECT_EQ(picture.mode, "P") << name;
    ASSERT_EQ(picture.width, 60) << name;
    ASSERT_EQ(picture.height, 60) << name;
    ASSERT_EQ(picture.palette.size(), 16u) << name;
    int wrong = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) wrong += !IsColour(picture.Pixel(x, y), Expected(tile, x, y, 3), true);
    }
    EXPECT_EQ(wrong, 0) << name;
  }

  // A folder named road-07.png blocks the seventh picture after six could have been written. The
  // older road-01.png shows that a file already there is not lost, and the names 2 to 6 that no
  // new one stays.
  drive.MakeDir("kept");
  std::ofstream("kept/road-01.png") << "an older picture";
  drive.MakeDir("kept/road-07.png");
  Outcome failed = Coltool("split ROAD.COL kept");
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("road-07.png"), std::string::npos) << failed.err;
  EXPECT_EQ(FileContent("kept/road-01.png"), "an older picture");
  for (int tile = 2; tile <= 6; ++tile) {
    char name[32];
    std::snprintf(name, sizeof name, "kept/road-%02d.png", tile);
    EXPECT_FALSE(std::ifstream(name).good()) << name << " left behind";
  }
  EXPECT_EQ(Coltool("split ROAD.COL -").code, 2);
}

// The largest whole scale of the grid that fits the size asked for, and
// never less than scale 1.
TEST(ColtoolThumbnail, TheGridAtTheLargestScaleThatFits) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  // At scale 1 the grid is 4 * 20 = 80 by 3 * 20 = 60. For 256 the scale is 3, as 240 fits and 320
  // does not; 128 stays at 1, as 160 is too wide; 40 is smaller than the grid and still gets scale
  // 1.
  const struct {
    const char* size;
    int width, height;
  } cases[] = {{"128", 80, 60}, {"256", 240, 180}, {"512", 480, 360}, {"40", 80, 60}};
  for (const auto& c : cases) {
    Outcome run = Coltool(std::string("thumbnail ROAD.COL thumb.png ") + c.size);
    ASSERT_EQ(run.code, 0) << c.size << ": " << run.err;
    PillowPicture thumb = ReadWithPillow("thumb.png");
    ASSERT_TRUE(thumb.read) << c.size;
    EXPECT_EQ(thumb.width, c.width) << c.size;
    EXPECT_EQ(thumb.height, c.height) << c.size;
    const int scale = c.width / 80;
    // One pixel, (3, 7) of tile 2, which stands in the second column. At scale 3 it is read at 60
    // + 9 = 69 across and 21 down, so a wrong tile order or a blurred enlargement is likely to
    // show.
    EXPECT_TRUE(IsColour(thumb.Pixel(20 * scale + 3 * scale, 7 * scale), Expected(2, 3, 7, 1), false)) << c.size;
  }
  for (const char* bad : {"0", "-5", "big"}) EXPECT_EQ(Coltool(std::string("thumbnail ROAD.COL t.png ") + bad).code, 2) << bad;
}

}  // namespace

namespace {

// The set as an Aseprite file, read by ase-parser, a reader from the npm
// registry that is not ours: twelve 20 x 20 indexed frames of one layer,
// the 16 colours as the palette; and taken back by import, byte for byte.
TEST(ColtoolAseprite, AnIndependentParserReadsItAndImportTakesItBackExactly) {
  TempDrive drive;
  // Put into the build from the npm registry the first time.
  const std::string parser = std::string(KALDER_NPM_DIR) + "/node_modules/ase-parser";
  // The install runs only if the folder is missing, so later runs need no network.
  Outcome install = Shell("test -d " + parser + " || npm install --no-save --no-audit --no-fund --prefix " +
                          KALDER_NPM_DIR + " ase-parser@0.0.19");
  // Under CI a failed install fails the test, so that the check cannot drop out unnoticed;
  // elsewhere it is only skipped.
  if (install.code != 0) {
    if (std::getenv("CI")) FAIL() << "ase-parser could not be installed from npm: " << install.err;
    GTEST_SKIP() << "ase-parser could not be installed from npm: " << install.err;
  }
  SampleFile("ROAD.COL");
  // Prints one line of file properties, one with the palette, then one for each frame with the
  // place, size and raw bytes of its first cel. The checks below read the lines in this order.
  std::ofstream("read.js") << "const Aseprite = require(process.argv[2]);\n"
                              "const ase = new Aseprite(require('fs').readFileSync(process.argv[3]), 'road');\n"
                              "ase.parse();\n"
                              "console.log(ase.numFrames, ase.width, ase.height, ase.colorDepth, ase.paletteIndex,\n"
                              "  ase.layers.length, ase.layers[0].flags.background);\n"
                              "console.log(ase.palette.colors.map(c => [c.red, c.green, c.blue, c.alpha].join(',')).join(' '));\n"
                              "for (const f of ase.frames) {\n"
                              "  const c = f.cels[0];\n"
                              "  console.log(c.xpos, c.ypos, c.w, c.h, Buffer.from(c.rawCelData).toString('hex'));\n"
                              "}\n";
  // The alpha is 255 for all colours in both passes: transparency is expressed by the transparent
  // index, not by the palette.
  std::string palette;
  for (const platform::Rgb& c : platform::kEgaPalette) {
    palette += (palette.empty() ? "" : " ") + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
               std::to_string(c.b) + ",255";
  }
  for (bool transparent : {false, true}) {
    const std::string where = transparent ? "transparent" : "background";
    ASSERT_EQ(Coltool(std::string("aseprite ROAD.COL road.aseprite") + (transparent ? " --transparent" : "")).code, 0);
    Outcome read = Shell("node read.js " + parser + " road.aseprite");
    ASSERT_EQ(read.code, 0) << where << ": " << read.err;
    std::istringstream lines(read.out);
    std::string line;
    std::getline(lines, line);
    // Frames, width, height and bits per pixel, then the transparent index, the number of layers
    // and whether the first is a background. With --transparent the index is 15 on an ordinary
    // layer; without it the layer is a background, where index 0 stays a visible colour.
    EXPECT_EQ(line, std::string("12 20 20 8 ") + (transparent ? "15 1 false" : "0 1 true")) << where;
    std::getline(lines, line);
    EXPECT_EQ(line, palette) << where;
    for (int tile = 1; tile <= 12; ++tile) {
      // The cel must fill the frame from its top-left corner. Each pixel is one byte, the colour's
      // index, written as two hex digits.
      std::string expected = "0 0 20 20 ";
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
          char hex[3];
          std::snprintf(hex, sizeof hex, "%02x", SamplePixel(tile, x, y));
          expected += hex;
        }
      }
      std::getline(lines, line);
      EXPECT_EQ(line, expected) << where << ", frame " << tile;
    }
    Outcome back = Coltool("import road.aseprite BACK.COL");
    ASSERT_EQ(back.code, 0) << where << ": " << back.err;
    EXPECT_TRUE(FileContent("BACK.COL") == FileContent("ROAD.COL")) << where;
  }
}

TEST(ColtoolAseprite, ADamagedFileIsNamedAndNothingIsWritten) {
  TempDrive drive;
  SampleFile("ROAD.COL");
  ASSERT_EQ(Coltool("aseprite ROAD.COL road.aseprite").code, 0);
  std::string bytes = FileContent("road.aseprite");
  // The end is cut off, so the file stops short of what its headers promise.
  std::ofstream("cut.aseprite", std::ios::binary) << bytes.substr(0, bytes.size() - 100);
  Outcome cut = Coltool("import cut.aseprite OUT.COL");
  EXPECT_EQ(cut.code, 1);
  EXPECT_NE(cut.err.find("cut.aseprite: a damaged Aseprite file"), std::string::npos) << cut.err;
  // The last cel's zlib stream with a byte changed.
  bytes[bytes.size() - 10] = static_cast<char>(bytes[bytes.size() - 10] ^ 0x55);
  std::ofstream("bad.aseprite", std::ios::binary) << bytes;
  Outcome bad = Coltool("import bad.aseprite OUT.COL");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("the cel of frame 12"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::ifstream("OUT.COL").good());
  // The undamaged file is used here, so the refusal can only come from the option.
  EXPECT_EQ(Coltool("import road.aseprite OUT.COL --nearest").code, 2);
}

}  // namespace
