/*
 * Draws the file dialog's window and its directory columns, and keeps the state that the click
 * handling works on. DrawDialog lays out frames, bars and entry regions; ShowStartLevels then
 * lists the current path and draws its deepest level into column 1. DrawColumn is where a column
 * and a level meet: it records in both what is shown, so later scrolling and shifting start from
 * there. InitColumns has to run before DrawDialog, which pushes regions onto the list it empties.
 */
#include "filedialog/dialog_window.h"

#include <algorithm>
#include <string>

#include "screen/colours.h"
#include "screen/graph.h"
#include "screen/panels.h"
#include "screen/save_under.h"

HorizontalScrollBar HBar;
TextButton CloseButton;
int16_t FirstLevel = 1;
DirColumn Columns[kMaxLevels + 1];
RegionNode* ColumnRegions = nullptr;

namespace {

constexpr uint8_t kBarThickness = 14;
constexpr uint8_t kBarBevel = 1;
constexpr char kCloseCaption = static_cast<char>(254);  // a small filled square

// Height of a column's entry box.
int16_t ColumnHeight(uint8_t rows) { return static_cast<int16_t>(kRowPitch * rows + 18); }
}  // namespace

void InitColumns(uint8_t columns) {
  for (uint8_t i = 1; i <= columns; ++i) {
    Columns[i].level = 0;
    Columns[i].topPos = -1;
  }
  ColumnRegions = nullptr;
}

void DrawDialog(int16_t x, int16_t y, uint8_t rows, uint8_t columns) {
  const int16_t w = static_cast<int16_t>(kColumnPitch * columns + 12);
  const int16_t h = static_cast<int16_t>(kRowPitch * rows + 72);
  const int16_t top = ColumnTop(y);
  const int16_t colH = ColumnHeight(rows);

  SaveUnder(x, y, x + w, y + h, "");
  DrawPanel(x, y, w, h, 2, 2);
  DrawStrip(x + 3, y + 20, w - 6, 2);
  for (uint8_t i = 1; i <= columns; ++i) {
    const int16_t colX = ColumnX(x, i);
    Columns[i].Init(colX, ColumnBarTop(y), ColumnBarLength(rows), kBarThickness, kBarBevel, -1, -kMaxEntries, -1);
    DrawSunkenFrame(colX + 18, top, 118, colH);
    Region entryArea;
    // The left edge is x + 26 + 140 * (i - 1). FindClickedEntry recovers the column number from
    // it, so the two offsets have to change together.
    entryArea.Init(colX + 18, EntryRowTop(y, 0), colX + 136, top + colH);
    RegionList::Push(entryArea, ColumnRegions);
    SetColor(kWhite);
    Line(colX + 18, top + 13, colX + 135, top + 13);
    SetColor(kDarkGrey);
    Line(colX + 18, top + 14, colX + 136, top + 14);
  }
  // The last column can show level 10 at most.
  HBar.Init(x + 44, static_cast<int16_t>(y + kRowPitch * rows + 50), static_cast<uint16_t>(kColumnPitch * columns - 58),
            kBarThickness, kBarBevel, 1, 1, static_cast<int16_t>(kMaxLevels + 1 - columns));
  CloseButton.Init(CloseButtonX(x), CloseButtonY(y, rows), 0, 0, std::string(1, kCloseCaption));
}

void ClearColumn(uint8_t i, int16_t x, int16_t y, uint8_t rows) {
  const int16_t colX = ColumnX(x, i);
  const int16_t top = ColumnTop(y);
  SetFillStyle(kSolidFill, kGrey);
  // The right limit also takes in the ">" that DrawColumn puts at colX + 123.
  Bar(EntryLeft(x, i), top + 3, colX + 131, top + 11);
  Bar(EntryLeft(x, i), top + 17, colX + 131, static_cast<int16_t>(top + kRowPitch * rows + 15));
}

void DrawColumn(uint8_t k, uint8_t first, uint8_t i, int16_t x, int16_t y, uint8_t rows) {
  DirLevel& shown = *Levels[k];
  DirColumn& column = Columns[i];
  const int16_t colX = ColumnX(x, i);
  const int16_t top = ColumnTop(y);

  SetTextStyle(0, 0, 1);
  SetColor(kBlack);
  OutTextXY(EntryLeft(x, i), top + 3, shown.name);
  // The range is set from this level's count before the position, because the bar may still be
  // scaled to another level.
  column.SetRange(static_cast<int16_t>(-shown.count), column.maximum);
  // Remembered in the level, so that it comes back at the same entry when the columns shift.
  shown.firstShown = first;
  column.level = k;
  column.topPos = static_cast<int16_t>(-first);
  column.SetPosition(column.topPos);

  // With 12 entries, first = 5 and 10 rows, entries 5 to 12 fill rows 0 to 7 and the last two rows
  // stay blank.
  for (int e = first; e <= shown.count && e - first < rows; ++e) {
    const int16_t rowY = static_cast<int16_t>(top + 17 + kRowPitch * (e - first));
    const std::string& entry = shown.entries[e];
    if (entry.back() == kDirMarker) {
      SetColor(kBlack);
      OutTextXY(colX + 123, rowY, ">");
      OutTextXY(EntryLeft(x, i), rowY, entry.substr(0, entry.size() - 1));
    } else {
      SetColor(kDarkGrey);
      OutTextXY(EntryLeft(x, i), rowY, entry);
    }
  }
}

void ShowStartLevels(int16_t x, int16_t y, uint8_t rows, const Text& mask) {
  SplitCurrentPath();
  // Listing has to come first, as DrawColumn takes the entry count from the level.
  for (uint8_t k = 1; k <= LevelCount; ++k) ListLevel(k, mask);
  DrawColumn(LevelCount, 1, 1, x, y, rows);
  FirstLevel = LevelCount;
  ShowFirstLevelOnHBar();
}

void ShowFirstLevelOnHBar() { HBar.SetPosition(std::min<int16_t>(FirstLevel, HBar.maximum)); }
