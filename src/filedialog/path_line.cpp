/*
 * Writes, wipes and refreshes the directory and mask at the top of the dialog window.
 * UpdatePathLine wipes first, since DrawPathLine does not clear what an earlier, longer path left.
 */
#include "filedialog/path_line.h"

#include <string>

#include "filedialog/dir_levels.h"
#include "screen/colours.h"
#include "screen/graph.h"

namespace {
constexpr int16_t kCharWidth = 8;

int16_t Limit(uint8_t columns) { return static_cast<int16_t>(140 * columns - 16); }
}  // namespace

Text PathTail(const Text& dir, const Text& mask) {
  if (!dir.empty() && dir[dir.size() - 1] == '\\') return mask;
  return "\\" + mask.str();
}

void ClearPathLine(int16_t x, int16_t y, uint8_t columns) {
  SetFillStyle(kSolidFill, kGrey);
  // DrawPathLine starts its text at x + 20 and keeps it within 140 * columns - 16 pixels, so the
  // text ends by x + 140 * columns + 4, the right edge of this bar.
  Bar(x + 8, y + 8, static_cast<int16_t>(x + 140 * columns + 4), y + 16);
}

void DrawPathLine(int16_t x, int16_t y, uint8_t columns, const Text& dir, const Text& tail) {
  const int16_t limit = Limit(columns);
  // Three columns give a limit of 404 pixels and so 50 characters.
  const size_t fitting = static_cast<size_t>(limit / kCharWidth);
  SetTextStyle(0, 0, 1);
  SetColor(kBlack);
  if (TextWidth(dir) > limit) {
    OutTextXY(x + 8, y + 8, "<");
    OutTextXY(x + 20, y + 8, dir.str().substr(dir.size() - fitting));
    return;
  }
  // The directory fits whole; the mask may lose its end rather than run
  // past the window.
  OutTextXY(x + 20, y + 8, (dir.str() + tail.str()).substr(0, fitting));
}

void UpdatePathLine(int16_t x, int16_t y, uint8_t columns, const Text& mask) {
  const Text dir = LevelPath(LevelCount);
  ClearPathLine(x, y, columns);
  DrawPathLine(x, y, columns, dir, PathTail(dir, mask));
}
