#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "formats/share_link.h"
#include "formats/tile_pictures.h"
#include "inflate/zlib_inflate.h"
#include "support/files.h"
#include "support/sample_tiles.h"
#include "support/source_tree.h"

namespace {

TileImages DrawnSet(const std::string& name) {
  const std::string bytes = FileContent(SourcePath("tests/support/sets/" + name));
  const platform::ErrorOr<TileFile> file = DecodeTileFile(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return file.Ok() ? file.Value().images : TileImages{};
}

TileImages NoiseSet(std::mt19937& random) {
  TilePictures tiles = UnpackTiles(SampleTiles());
  for (platform::IndexedImage& tile : tiles) {
    for (uint8_t& pixel : tile.pixels) pixel = static_cast<uint8_t>(random() % 16);
  }
  return PackTiles(tiles);
}

// The length of a set's payload, what follows the page's address and #.
void LinkLength(benchmark::State& state, const TileImages& images, const std::string& name, const std::string& label) {
  size_t chars = 0;
  for (auto _ : state) chars = EncodeLinkPayload(images, name).size();
  state.counters["chars"] = static_cast<double>(chars);
  state.SetLabel(label);
}

void BM_LinkOfItems(benchmark::State& state) {
  LinkLength(state, DrawnSet("ITEMS.COL"), "ITEMS.COL", "link payload of a drawn set, sprites on white (ITEMS.COL)");
}
BENCHMARK(BM_LinkOfItems)->Iterations(1);

void BM_LinkOfRoad(benchmark::State& state) {
  LinkLength(state, DrawnSet("ROAD.COL"), "ROAD.COL", "link payload of a drawn set, terrain (ROAD.COL)");
}
BENCHMARK(BM_LinkOfRoad)->Iterations(1);

void BM_LinkOfSample(benchmark::State& state) {
  LinkLength(state, SampleTiles(), "SAMPLE.COL", "link payload of the benchmarks' set, 16 colours a tile");
}
BENCHMARK(BM_LinkOfSample)->Iterations(1);

// Noise compresses least of all: each of 1000 sets with the longest name.
void BM_LinkOfNoise(benchmark::State& state) {
  std::mt19937 random(1);
  size_t longest = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) longest = std::max(longest, EncodeLinkPayload(NoiseSet(random), "ABCDEFGH.COL").size());
  }
  state.counters["chars"] = static_cast<double>(longest);
  state.SetLabel("link payload of random noise, longest of 1000 sets");
}
BENCHMARK(BM_LinkOfNoise)->Iterations(1);

// What the page does at the end of every change.
void BM_LinkMade(benchmark::State& state) {
  const TileImages set = DrawnSet("ITEMS.COL");
  for (auto _ : state) benchmark::DoNotOptimize(EncodeLinkPayload(set, "ITEMS.COL"));
  state.SetLabel("link of a drawn set made, as at the end of each change");
}
BENCHMARK(BM_LinkMade)->Unit(benchmark::kMicrosecond);

void BM_LinkOpened(benchmark::State& state) {
  const std::string link = "https://example.org/kalder/#" + EncodeLinkPayload(DrawnSet("ITEMS.COL"), "ITEMS.COL");
  for (auto _ : state) benchmark::DoNotOptimize(DecodeLink(link, ZlibInflate).Ok());
  state.SetLabel("link of a drawn set read (base64url, zlib, check)");
}
BENCHMARK(BM_LinkOpened)->Unit(benchmark::kMicrosecond);

}  // namespace
