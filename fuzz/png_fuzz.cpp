// PNG pictures from any bytes: decoding either says why it refuses, or
// gives a picture of the size the header declares, in colour numbers only,
// that survives writing and reading again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tilefile/tile_file_format.h"
#include "png/png_io.h"

namespace {

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "png_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  platform::IndexedImage image;
  std::string error;
  if (!platform::DecodePng(bytes, image, error, kEmptyColour)) {
    Require(!error.empty(), "refused without a reason");
    return 0;
  }
  int width = 0, height = 0;
  Require(platform::DecodePngSize(bytes, width, height, error), "decoded, but its size cannot be read");
  Require(width == image.width && height == image.height, "picture size differs from the header's");
  Require(image.pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height), "pixel count is wrong");
  for (uint8_t colour : image.pixels) Require(colour < 16, "not a colour number");

  std::vector<uint8_t> written;
  Require(EncodeIndexedPng(image, written, kEmptyColour), "a decoded picture cannot be written");
  platform::IndexedImage again;
  Require(platform::DecodePng(written, again, error, kEmptyColour), "a written picture cannot be read");
  Require(again.width == image.width && again.height == image.height && again.pixels == image.pixels,
          "pixels change when written and read again");
  return 0;
}
