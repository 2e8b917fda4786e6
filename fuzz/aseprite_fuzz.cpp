// Aseprite files from any bytes: reading either says why it refuses, or
// gives twelve 20 x 20 tiles of colour numbers, which write and read back
// the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "formats/aseprite_file.h"
#include "inflate/zlib_inflate.h"

namespace {

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "aseprite_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  platform::ErrorOr<TilePictures> read = ReadAsepriteFile(bytes, ZlibInflateExactly);
  if (!read.Ok()) {
    Require(!read.Failure().Why().empty(), "refused without a reason");
    return 0;
  }
  for (const platform::IndexedImage& tile : read.Value()) {
    Require(tile.width == 20 && tile.height == 20 && tile.pixels.size() == 400, "a tile is not 20 x 20");
    for (uint8_t colour : tile.pixels) Require(colour < 16, "not a colour number");
  }
  platform::ErrorOr<TilePictures> again = ReadAsepriteFile(MakeAsepriteFile(read.Value(), true), ZlibInflateExactly);
  Require(again.Ok(), "a written file cannot be read");
  for (size_t t = 0; t < read.Value().size(); ++t) {
    Require(again.Value()[t].pixels == read.Value()[t].pixels, "tiles change when written and read again");
  }
  return 0;
}
