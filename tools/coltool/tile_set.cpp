#include "tile_set.h"

#include "command_line.h"
#include "tool_files.h"

namespace {

// Standard input cannot be read where the offsets point, only to its end;
// far more than any tile set with what may follow it.
constexpr size_t kMaxStreamedTileFileBytes = size_t{1} << 24;

}  // namespace

platform::FileStatus ReadTileSet(const std::string& path, TileFile& file) {
  TileFileCheck check;
  if (path == kStandardStream) {
    std::vector<uint8_t> bytes;
    if (const platform::FileStatus read = ReadInput(path, kMaxStreamedTileFileBytes, bytes); !read.Ok()) return read;
    check = DecodeTileFile(bytes, file);
  } else {
    platform::ReadableFile source;
    if (const platform::FileStatus opened = OpenInput(path, source); !opened.Ok()) return opened;
    check = DecodeTileFile(source, file);
  }
  if (check.fault != TileFileFault::kNone) {
    InputError(ShownName(path) + ": " + check.Detail());
    return platform::FileStatus::NotUnderstood(check.Detail());
  }
  return {};
}
