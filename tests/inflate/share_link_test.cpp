#include "formats/share_link.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formats/tile_pictures.h"
#include "formats/zlib_stream.h"
#include "inflate/zlib_inflate.h"
#include "machine/dos_names.h"
#include "support/files.h"
#include "support/sample_tiles.h"
#include "support/decoded_link.h"
#include "support/source_tree.h"

namespace {

TileImages DrawnSet(const std::string& name) {
  const std::string bytes = FileContent(SourcePath("tests/support/sets/" + name));
  const platform::ErrorOr<TileFile> file = DecodeTileFile(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_TRUE(file.Ok()) << name;
  return file.Ok() ? file.Value().images : TileImages{};
}

TileImages NoiseSet(uint32_t seed) {
  std::mt19937 random(seed);
  TilePictures tiles = UnpackTiles(SampleTiles());
  for (platform::IndexedImage& tile : tiles) {
    for (uint8_t& pixel : tile.pixels) pixel = static_cast<uint8_t>(random() % 16);
  }
  return PackTiles(tiles);
}

TileImages EmptySet() {
  TilePictures tiles = UnpackTiles(SampleTiles());
  for (platform::IndexedImage& tile : tiles) tile.pixels.assign(tile.pixels.size(), 15);
  return PackTiles(tiles);
}

TEST(ShareLink, EverySetComesBackWithItsName) {
  struct Case {
    const char* what;
    TileImages images;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"empty, unnamed", EmptySet(), ""},
      {"drawn sprites", DrawnSet("ITEMS.COL"), "ITEMS.COL"},
      {"drawn terrain", DrawnSet("ROAD.COL"), "ROAD.COL"},
      {"every colour everywhere", SampleTiles(), "NO_NAME"},
      {"noise, the longest name", NoiseSet(1), "ABCDEFGH.COL"},
      {"a name in lower case, as Save takes it", SampleTiles(), "road.COL"},
      {"an alias", SampleTiles(), "LONGNA~1.COL"},
  };
  for (const Case& c : cases) {
    const std::string payload = EncodeLinkPayload(c.images, c.name);
    EXPECT_EQ(payload.rfind(kLinkPrefix, 0), 0u) << c.what;
    EXPECT_EQ(payload.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.", 0),
              std::string::npos)
        << c.what;
    for (const std::string& link : {payload, "https://example.org/kalder/#" + payload, "#" + payload}) {
      SharedSet set;
      std::string why;
      ASSERT_TRUE(Decoded(link, set, why)) << c.what << ": " << why;
      EXPECT_TRUE(set.images == c.images) << c.what;
      EXPECT_EQ(set.name, c.name) << c.what;
    }
  }
}

// A name no DOS program could give is left out rather than carried.
TEST(ShareLink, ANameThatIsNoDosNameIsLeftOut) {
  SharedSet set;
  std::string why;
  ASSERT_TRUE(Decoded(EncodeLinkPayload(SampleTiles(), "C:\\TILES\\ROAD.COL"), set, why)) << why;
  EXPECT_EQ(set.name, "");
}

// What the page promises: sets as people draw them in at most 1,000
// characters, any set at all in at most 4,400; a body that does not
// compress is stored, so noise is the longest there is.
TEST(ShareLink, PayloadsStayWithinTheirLengths) {
  for (const char* name : {"ITEMS.COL", "ROAD.COL"}) {
    EXPECT_LE(EncodeLinkPayload(DrawnSet(name), name).size(), 1000u) << name;
  }
  // The body stored: five bytes more, in base64url four characters for three.
  const size_t longest = sizeof kLinkPrefix - 1 + ((kLinkBodyMaxBytes + 5) * 4 + 2) / 3;
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    EXPECT_LE(EncodeLinkPayload(NoiseSet(seed), "ABCDEFGH.COL").size(), longest) << seed;
  }
  EXPECT_LE(longest, 4400u);
}

// A body with any name at all, as another writer might make one.
std::vector<uint8_t> BodyWithName(const std::string& name) {
  std::vector<uint8_t> body = LinkBody(SampleTiles(), "");
  body.insert(body.end(), name.begin(), name.end());
  return body;
}

TEST(ShareLink, APayloadThatHoldsNoSetIsRefusedSayingWhy) {
  const std::string good = EncodeLinkPayload(SampleTiles(), "ROAD.COL");
  std::vector<uint8_t> longBody(10000, 0x55);
  struct Case {
    const char* what;
    std::string link;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"nothing", "", kLinkNotOurs},
      {"another program's fragment", "https://example.org/#section-2", kLinkNotOurs},
      {"a later version", "k2." + good.substr(3), kLinkNotOurs},
      {"longer than any set's", "k1." + std::string(kLinkPayloadMaxChars, 'A'), kLinkTooLong},
      {"ten megabytes", std::string(10 << 20, 'A'), kLinkTooLong},
      {"half a link", good.substr(0, good.size() / 2), kLinkDamaged},
      {"the last character gone", good.substr(0, good.size() - 1), kLinkDamaged},
      {"a character no base64url has", good.substr(0, 10) + "+" + good.substr(11), kLinkDamaged},
      {"padding", good + "==", kLinkDamaged},
      {"bytes after the stream's end", PayloadOfBody(LinkBody(SampleTiles(), "")) + "AAAA", kLinkDamaged},
      {"a tile short", PayloadOfBody(std::vector<uint8_t>(kLinkPixelBytes - kLinkTileBytes, 0xFF)), kLinkNotASet},
      {"a name no DOS name", PayloadOfBody(BodyWithName("A/B")), kLinkNotASet},
      {"a body far past a set", PayloadOfBody(longBody), kLinkNotASet},
  };
  for (const Case& c : cases) {
    SharedSet set;
    set.name = "KEPT";
    std::string why;
    EXPECT_FALSE(Decoded(c.link, set, why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
    EXPECT_EQ(set.name, "KEPT") << c.what;
  }
}

// zlib stops as soon as the stream would give more than the most asked
// for: a small stream that inflates to a megabyte costs no megabyte.
TEST(ShareLink, InflatingStopsAtTheMostAskedFor) {
  const std::vector<uint8_t> stream = Deflate(std::vector<uint8_t>(1 << 20, 0));
  std::vector<uint8_t> body;
  EXPECT_EQ(ZlibInflate(stream, kLinkBodyMaxBytes, body), Inflated::kTooLarge);
  EXPECT_EQ(body.size(), kLinkBodyMaxBytes + 1);
  EXPECT_EQ(ZlibInflate(stream, 1 << 20, body), Inflated::kBody);
  EXPECT_EQ(body.size(), size_t{1} << 20);
}

// Whatever one character of a payload is changed to, the link is refused
// or gives a whole set, never anything in between.
TEST(ShareLink, EverySingleCharacterChangeIsRefusedOrGivesASet) {
  const std::string good = EncodeLinkPayload(DrawnSet("ITEMS.COL"), "ITEMS.COL");
  const std::string others = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.#%=+/ ";
  size_t refused = 0, sets = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    for (char other : others) {
      if (other == good[at]) continue;
      std::string changed = good;
      changed[at] = other;
      SharedSet set;
      std::string why;
      if (Decoded(changed, set, why)) {
        ++sets;
        EXPECT_TRUE(platform::IsShortName(set.name) || set.name.empty()) << at << " " << other;
        SharedSet again;
        EXPECT_TRUE(Decoded(EncodeLinkPayload(set.images, set.name), again, why)) << at;
      } else {
        ++refused;
        EXPECT_FALSE(why.empty()) << at << " " << other;
      }
    }
  }
  // Most changes break the stream; some only change a pixel.
  EXPECT_GT(refused, sets);
  EXPECT_GT(sets, 0u);
}

}  // namespace
