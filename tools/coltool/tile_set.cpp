#include "tile_set.h"

#include <algorithm>

#include "command_line.h"
#include "editor/editor_state.h"
#include "platform/file_bytes.h"
#include "platform/image_record.h"

namespace {

// After "coltool: PATH: ".
std::string Reason(platform::FileError error) {
  using platform::FileError;
  switch (error) {
    case FileError::kNone:
      return "";
    case FileError::kCannotOpen:
      return "cannot open the file";
    case FileError::kNotPlainFile:
      return "not a regular file";
    case FileError::kCannotRead:
      return "cannot read the file";
    case FileError::kDiskFull:
      return "disk full";
    case FileError::kNoPermission:
      return "no permission to write";
    case FileError::kReadOnly:
      return "the file is read-only";
    case FileError::kFolderNotFound:
      return "folder not found";
    case FileError::kFolderGone:
      return "the folder is gone";
    case FileError::kPathTooLong:
      return "the path is too long";
    case FileError::kLinkOutside:
    case FileError::kLinkDangling:
      return "the link cannot be followed";
    case FileError::kNameTaken:
      return "the name is taken";
    case FileError::kCannotWrite:
      return "cannot write the file";
  }
  return "";
}

}  // namespace

bool ReadTileSet(const std::string& path, TileFile& file) {
  platform::ReadableFile source;
  if (platform::FileError error = source.Open(path); error != platform::FileError::kNone) {
    InputError(path + ": " + Reason(error));
    return false;
  }
  TileFileCheck check = DecodeTileFile(source, file);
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
  const platform::FileError error = platform::WriteFileAtomically(path, bytes);
  if (error == platform::FileError::kNone) return true;
  InputError(path + ": " + Reason(error));
  return false;
}
