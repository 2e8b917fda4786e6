#pragma once

#include <optional>

#include "command_line.h"
#include "formats/tile_sheet.h"

// The options of the room around and between a sheet's tiles, which export
// and tiled share: their lines of --help, and their reading.
#define KALDER_PADDING_HELP                                                      \
  "  --spacing N      N empty pixels between neighbouring tiles (default 0)\n"  \
  "  --margin N       N empty pixels along the sheet's edges (default 0)\n"     \
  "  --extrude N      each tile's edge pixels repeated N times around it, in\n" \
  "                   a spacing and margin grown by it, against texture\n"      \
  "                   bleeding on the GPU (default 0); all in sheet pixels,\n"  \
  "                   after --scale, from 0 to 255\n"

// The padding options, or the usage error's exit code.
std::optional<int> ParsePadding(const CommandSpec& spec, const CommandArguments& parsed, SheetPadding& padding);
