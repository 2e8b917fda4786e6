#include "tile_set.h"

#include "command_line.h"
#include "tool_files.h"

namespace {

// Standard input cannot be read where the offsets point, only to its end;
// far more than any tile set with what may follow it.
constexpr size_t kMaxStreamedTileFileBytes = size_t{1} << 24;

}  // namespace

platform::FileStatus ReadTileSet(const std::string& path, TileFile& file) {
  platform::ErrorOr<TileFile> decoded = platform::FileError::kCannotRead;
  if (path == kStandardStream) {
    std::vector<uint8_t> bytes;
    if (const platform::FileStatus read = ReadInput(path, kMaxStreamedTileFileBytes, bytes); !read.Ok()) return read;
    decoded = DecodeTileFile(bytes);
  } else {
    platform::ReadableFile source;
    if (const platform::FileStatus opened = OpenInput(path, source); !opened.Ok()) return opened;
    decoded = DecodeTileFile(source);
  }
  if (!decoded.Ok()) {
    const std::string detail =
        decoded.Failure().Code() == platform::FileError::kCannotRead ? "the file could not be read" : decoded.Failure().Detail();
    InputError(ShownName(path) + ": " + detail);
    return platform::Error::NotUnderstood(detail);
  }
  file = decoded.ReleaseValue();
  return {};
}
