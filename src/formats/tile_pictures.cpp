#include "formats/tile_pictures.h"

#include <algorithm>

#include "tilefile/tile_file_format.h"
#include "machine/image_record.h"

TilePictures UnpackTiles(const TileImages& images) {
  TilePictures pictures;
  for (size_t i = 0; i < images.size(); ++i) pictures[i] = platform::UnpackImageRecord(images[i].data());
  return pictures;
}

TileImages PackTiles(const TilePictures& pictures) {
  TileImages images;
  for (size_t i = 0; i < pictures.size(); ++i) platform::PackImageRecord(pictures[i], images[i].data());
  return images;
}

bool IsEmptyTile(const platform::IndexedImage& picture) {
  return std::all_of(picture.pixels.begin(), picture.pixels.end(), [](uint8_t c) { return c == kEmptyColour; });
}
