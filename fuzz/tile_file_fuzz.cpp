// Tile files from any bytes: the check either names a defect in a message
// whose error box fits the screen, or passes a file whose twelve pictures each
// cover exactly their 20 x 20 slot and survive writing and reading again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tilefile/tile_file_format.h"
#include "machine/image_record.h"
#include "support/fresh_machine.h"

namespace {

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "tile_file_fuzz: %s\n", what);
    std::abort();
  }
}

constexpr int16_t kSlotX = 500;
constexpr int16_t kSlotY = 300;

// Put where a slot stands, the picture changes those 20 x 20 pixels and no
// others, and shows the record's pixels.
void PutInSlot(platform::Graphics& g, const TileImage& image) {
  g.SetFillStyle(platform::kSolidFill, 1);
  g.Bar(kSlotX - 30, kSlotY - 30, kSlotX + 50, kSlotY + 50);
  g.PutImage(kSlotX, kSlotY, image.data(), platform::kCopyPut);
  const platform::IndexedImage picture = platform::UnpackImageRecord(image.data());
  for (int16_t y = kSlotY - 30; y <= kSlotY + 50; ++y) {
    for (int16_t x = kSlotX - 30; x <= kSlotX + 50; ++x) {
      const int column = x - kSlotX, row = y - kSlotY;
      if (column >= 0 && column < kTileSide && row >= 0 && row < kTileSide) {
        Require(g.Pixel(x, y) == picture.pixels[picture.At(column, row)], "slot pixel is not the record's");
      } else {
        Require(g.Pixel(x, y) == 1, "picture drawn outside its slot");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FreshMachine screen;
  const std::vector<uint8_t> bytes(data, data + size);
  const platform::ErrorOr<TileFile> decoded = DecodeTileFile(bytes);
  if (!decoded.Ok()) {
    const std::string& message = decoded.Failure().Why();
    // The error box spans x 400 to 440 + 8 per character.
    Require(!message.empty() && 440 + 8 * message.size() <= 639, "error box text empty or wider than the screen");
    Require(decoded.Failure().Detail() != message, "no detail for a defect");
    return 0;
  }
  const TileFile& file = decoded.Value();
  for (const TileImage& image : file.images) PutInSlot(screen.machine.graphics(), image);

  const std::vector<uint8_t> written = EncodeTileFile(file.images);
  Require(written.size() == kTileFileBytes, "written file has the wrong length");
  const platform::ErrorOr<TileFile> again = DecodeTileFile(written);
  Require(again.Ok(), "written file fails the check");
  Require(again.Value().images == file.images, "pictures change when written and read again");
  return 0;
}
