#pragma once

#include <string>

// kalder --tiled: after every Save that succeeds, the Tiled tileset at
// tilesetPath (.tsx, or Tiled's JSON for .tsj and .json) and its sheet
// beside it are written from the saved set, both or neither, so a map open
// in Tiled shows the new tiles as soon as they are saved. The path is a
// host path, taken as it stands from the directory the program started
// in, whatever directory the editor moves to.
void KeepTilesetInStep(const std::string& tilesetPath);
