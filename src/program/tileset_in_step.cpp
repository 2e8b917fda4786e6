#include "program/tileset_in_step.h"

#include <filesystem>

#include "editor/tile_file.h"
#include "formats/tiled_tileset.h"
#include "machine/file_bytes.h"

void KeepTilesetInStep(const std::string& tilesetPath) {
  std::error_code ignored;
  const std::string tileset = std::filesystem::absolute(tilesetPath, ignored).string();
  FollowSaves([tileset](const TileImages& saved) {
    size_t failed = 0;
    return platform::WriteFilesTogether(MakeTilesetFiles(UnpackTiles(saved), tileset, TiledTileset{}), failed);
  });
}
