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
  const platform::ErrorOr<platform::IndexedImage> decoded = platform::DecodePng(bytes, kEmptyColour);
  if (!decoded.Ok()) {
    Require(!decoded.Failure().Why().empty(), "refused without a reason");
    return 0;
  }
  const platform::IndexedImage& image = decoded.Value();
  const platform::ErrorOr<platform::PictureSize> header = platform::DecodePngSize(bytes);
  Require(header.Ok(), "decoded, but its size cannot be read");
  Require(header.Value().width == image.width && header.Value().height == image.height,
          "picture size differs from the header's");
  Require(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height),
          "pixel count is wrong");
  for (uint8_t colour : image.pixels) Require(colour < 16, "not a colour number");

  std::vector<uint8_t> written;
  Require(EncodeIndexedPng(image, written, kEmptyColour), "a decoded picture cannot be written");
  const platform::ErrorOr<platform::IndexedImage> again = platform::DecodePng(written, kEmptyColour);
  Require(again.Ok(), "a written picture cannot be read");
  Require(again.Value().width == image.width && again.Value().height == image.height &&
              again.Value().pixels == image.pixels,
          "pixels change when written and read again");
  return 0;
}
