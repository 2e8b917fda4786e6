#include "program/tileset_in_step.h"

#include <filesystem>
#include <vector>

#include "editor/tile_file.h"
#include "formats/tiled_tileset.h"
#include "machine/file_bytes.h"

namespace {

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

void KeepTilesetInStep(const std::string& tilesetPath) {
  std::error_code ignored;
  const std::string tileset = std::filesystem::absolute(tilesetPath, ignored).string();
  FollowSaves([tileset](const TileImages& saved) {
    TiledTileset form;
    const std::string sheet = SheetPathFor(tileset);
    form.imageSource = FileName(sheet);
    form.name = FileName(tileset).substr(0, FileName(tileset).find_last_of('.'));
    const std::string text = IsJsonTilesetName(tileset) ? MakeTilesetJson(form) : MakeTilesetXml(form);
    // The sheet first: a tileset is of no use without the sheet it declares.
    const std::vector<platform::FileToWrite> files = {{sheet, MakeTilesetSheet(UnpackTiles(saved), form)},
                                                      {tileset, std::vector<uint8_t>(text.begin(), text.end())}};
    size_t failed = 0;
    return platform::WriteFilesTogether(files, failed);
  });
}
