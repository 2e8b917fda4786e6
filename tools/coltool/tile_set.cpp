#include "tile_set.h"

#include <algorithm>
#include <cctype>

#include "command_line.h"
#include "editor/editor_state.h"
#include "platform/file_bytes.h"
#include "platform/image_record.h"

namespace {

// The file layer's reasons are written for the editor's error box, with a
// capital; after "coltool: PATH: " they read better without.
std::string Lowered(std::string reason) {
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

}  // namespace

bool ReadTileSet(const std::string& path, TileFile& file) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!platform::ReadFileBytes(path, kTileFileMaxBytes, bytes, reason)) {
    InputError(path + ": " + Lowered(reason));
    return false;
  }
  TileFileCheck check = DecodeTileFile(bytes, file);
  if (check.fault != TileFileFault::kNone) {
    InputError(path + ": " + check.Detail());
    return false;
  }
  return true;
}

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

bool WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string reason;
  if (platform::WriteFileAtomically(path, bytes, reason)) return true;
  InputError(path + ": " + Lowered(reason));
  return false;
}
