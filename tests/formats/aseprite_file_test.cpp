#include "formats/aseprite_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "machine/ega_palette.h"

namespace {

using platform::ErrorOr;

ErrorOr<std::vector<uint8_t>> Inflated(const std::vector<uint8_t>& stream, size_t size) {
  std::vector<uint8_t> out(size);
  uLongf made = static_cast<uLongf>(size);
  if (uncompress(out.data(), &made, stream.data(), static_cast<uLong>(stream.size())) != Z_OK || made != size) {
    return platform::Error::NotUnderstood("inflates to another size");
  }
  return out;
}

TilePictures Pattern() {
  TilePictures tiles;
  for (size_t t = 0; t < tiles.size(); ++t) {
    tiles[t].width = tiles[t].height = 20;
    for (size_t i = 0; i < 400; ++i) tiles[t].pixels.push_back(static_cast<uint8_t>((i * 7 + t * 3 + i / 20) % 16));
  }
  return tiles;
}

// An Aseprite file of RGBA frames as another program might save it, with
// raw cels, so each field the reader checks can be set apart.
struct Sprite {
  int frames = 12, width = 20, height = 20, depth = 32, layers = 1;
  std::vector<std::vector<uint8_t>> rgba;  // 20 x 20 x 4 a frame
  int celX = 0, celY = 0, celW = 20, celH = 20;
  int linkFrame2To = -1;

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(0, 4);
    put(0xA5E0, 2);
    put(static_cast<uint32_t>(frames), 2);
    put(static_cast<uint32_t>(width), 2);
    put(static_cast<uint32_t>(height), 2);
    put(static_cast<uint32_t>(depth), 2);
    out.resize(128, 0);
    for (int f = 0; f < frames; ++f) {
      std::vector<std::vector<uint8_t>> chunks;
      auto chunk = [&](uint16_t type, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> c;
        const uint32_t size = static_cast<uint32_t>(6 + data.size());
        for (int i = 0; i < 4; ++i) c.push_back(static_cast<uint8_t>(size >> (8 * i)));
        c.push_back(static_cast<uint8_t>(type));
        c.push_back(static_cast<uint8_t>(type >> 8));
        c.insert(c.end(), data.begin(), data.end());
        chunks.push_back(c);
      };
      if (f == 0) {
        for (int l = 0; l < layers; ++l) {
          std::vector<uint8_t> layer = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 1, 0, 'L'};
          chunk(0x2004, layer);
        }
      }
      std::vector<uint8_t> cel = {0, 0, static_cast<uint8_t>(celX), 0, static_cast<uint8_t>(celY), 0, 255};
      if (f == 2 && linkFrame2To >= 0) {
        cel.insert(cel.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(linkFrame2To), 0});
      } else {
        cel.insert(cel.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0});
        cel.push_back(static_cast<uint8_t>(celW));
        cel.push_back(0);
        cel.push_back(static_cast<uint8_t>(celH));
        cel.push_back(0);
        const std::vector<uint8_t>& pixels = rgba[static_cast<size_t>(f) % rgba.size()];
        for (int y = 0; y < celH; ++y) {
          for (int x = 0; x < celW; ++x) {
            for (int k = 0; k < 4; ++k) cel.push_back(pixels[static_cast<size_t>((y * 20 + x) * 4 + k)]);
          }
        }
      }
      chunk(0x2005, cel);
      size_t body = 0;
      for (const auto& c : chunks) body += c.size();
      put(static_cast<uint32_t>(16 + body), 4);
      put(0xF1FA, 2);
      put(static_cast<uint32_t>(chunks.size()), 2);
      put(100, 2);
      put(0, 2);
      put(static_cast<uint32_t>(chunks.size()), 4);
      for (const auto& c : chunks) out.insert(out.end(), c.begin(), c.end());
    }
    return out;
  }
};

std::vector<uint8_t> Rgba(const TilePictures& tiles, size_t t) {
  std::vector<uint8_t> out;
  for (uint8_t colour : tiles[t].pixels) {
    const platform::Rgb& c = platform::kEgaPalette[colour];
    out.insert(out.end(), {c.r, c.g, c.b, 255});
  }
  return out;
}

Sprite RgbaSprite(const TilePictures& tiles) {
  Sprite sprite;
  for (size_t t = 0; t < tiles.size(); ++t) sprite.rgba.push_back(Rgba(tiles, t));
  return sprite;
}

// What we write reads back, in both forms of the empty colour.
TEST(AsepriteFile, WhatIsWrittenReadsBackTileForTile) {
  const TilePictures tiles = Pattern();
  for (bool transparent : {false, true}) {
    ErrorOr<TilePictures> read = ReadAsepriteFile(MakeAsepriteFile(tiles, transparent), Inflated);
    ASSERT_TRUE(read.Ok()) << read.Failure().Why();
    for (size_t t = 0; t < tiles.size(); ++t) EXPECT_EQ(read.Value()[t].pixels, tiles[t].pixels) << t;
  }
}

// Another program's RGBA frames: a transparent pixel and whatever a cel
// does not cover are the empty colour, a linked cel repeats its frame.
TEST(AsepriteFile, RgbaFramesSmallCelsAndLinkedCelsAreRead) {
  const TilePictures tiles = Pattern();
  Sprite sprite = RgbaSprite(tiles);
  sprite.rgba[0][3] = 0;  // the first pixel of frame 1 fully transparent
  ErrorOr<TilePictures> read = ReadAsepriteFile(sprite.Bytes(), Inflated);
  ASSERT_TRUE(read.Ok()) << read.Failure().Why();
  EXPECT_EQ(read.Value()[0].pixels[0], 15);
  EXPECT_EQ(read.Value()[5].pixels, tiles[5].pixels);

  sprite = RgbaSprite(tiles);
  sprite.celX = 5;
  sprite.celY = 6;
  sprite.celW = 3;
  sprite.celH = 2;
  sprite.linkFrame2To = 0;
  read = ReadAsepriteFile(sprite.Bytes(), Inflated);
  ASSERT_TRUE(read.Ok()) << read.Failure().Why();
  const platform::IndexedImage& tile = read.Value()[1];
  EXPECT_EQ(tile.pixels[tile.At(5, 6)], tiles[1].pixels[0]) << "the cel's first pixel, at the cel's place";
  EXPECT_EQ(tile.pixels[tile.At(7, 7)], tiles[1].pixels[20 + 2]);
  EXPECT_EQ(tile.pixels[tile.At(8, 6)], 15) << "past the cel";
  EXPECT_EQ(tile.pixels[tile.At(0, 0)], 15);
  EXPECT_EQ(read.Value()[2].pixels, read.Value()[0].pixels) << "frame 3 links to frame 1";
}

TEST(AsepriteFile, WhatDoesNotFitIsNamed) {
  const TilePictures tiles = Pattern();
  const std::vector<uint8_t> written = MakeAsepriteFile(tiles, false);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  std::vector<Case> cases;
  Sprite s = RgbaSprite(tiles);
  s.frames = 13;
  cases.push_back({"13 frames", s.Bytes(), "it has 13 frames"});
  s = RgbaSprite(tiles);
  s.width = 32;
  cases.push_back({"32 wide", s.Bytes(), "the sprite is 32 x 20"});
  s = RgbaSprite(tiles);
  s.depth = 16;
  cases.push_back({"greyscale", s.Bytes(), "greyscale"});
  s = RgbaSprite(tiles);
  s.layers = 2;
  cases.push_back({"two layers", s.Bytes(), "it has 2 layers"});
  s = RgbaSprite(tiles);
  s.rgba[4][4 * 21] = 1;  // pixel (1, 1) of frame 5 off by one in red
  cases.push_back({"a colour of its own", s.Bytes(), "frame 5 pixel (1, 1) is #"});
  s = RgbaSprite(tiles);
  s.rgba[0][3] = 128;
  cases.push_back({"partly transparent", s.Bytes(), "partly transparent"});
  cases.push_back({"cut in half", std::vector<uint8_t>(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(written.size() / 2)),
                   "a damaged Aseprite file"});
  std::vector<uint8_t> foreignPalette = written;
  // The old palette chunk starts the first frame; entry 3's red changes
  // in the new palette chunk after it, which wins.
  const size_t newPalette = 128 + 16 + (6 + 2 + 2 + 48) + 6 + 20;
  foreignPalette[newPalette + 3 * 6 + 2] ^= 0x10;
  cases.push_back({"a palette of other colours", foreignPalette, "is palette entry 3, #10aaaa, not one of the 16"});
  std::vector<uint8_t> notAse = written;
  notAse[4] = 0;
  cases.push_back({"no magic", notAse, "not an Aseprite file"});
  for (const Case& c : cases) {
    ErrorOr<TilePictures> read = ReadAsepriteFile(c.bytes, Inflated);
    ASSERT_FALSE(read.Ok()) << c.name;
    EXPECT_NE(read.Failure().Why().find(c.why), std::string::npos) << c.name << ": " << read.Failure().Why();
  }
}

// A cel whose stream would inflate past what it claims is stopped by the
// inflater, whose refusal names the frame.
TEST(AsepriteFile, AnInflaterThatRefusesEndsTheRead) {
  const std::vector<uint8_t> written = MakeAsepriteFile(Pattern(), false);
  ErrorOr<TilePictures> read = ReadAsepriteFile(written, [](const std::vector<uint8_t>&, size_t size) {
    EXPECT_EQ(size, 400u) << "the size a 20 x 20 indexed cel holds";
    return ErrorOr<std::vector<uint8_t>>(platform::Error::NotUnderstood("too large"));
  });
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Failure().Why(), "a damaged Aseprite file: the cel of frame 1: too large");
}

}  // namespace
