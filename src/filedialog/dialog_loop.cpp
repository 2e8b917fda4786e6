#include "filedialog/dialog_loop.h"

#include <string>

#include "controls/arrow_repeat.h"
#include "filedialog/dialog_window.h"
#include "filedialog/dir_levels.h"
#include "filedialog/path_line.h"
#include "mouse/drag_outline.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"

namespace {
constexpr uint8_t kLeftAlone = 1;
constexpr uint16_t kClickTone = 0;
constexpr uint16_t kClickHold = 50;

// Shows level k in column i scrolled as it was last shown. A level that is
// not open shows as a blank column without a thumb; past level 10 there is
// no level at all, and the column shows none.
void MoveColumnOnto(uint8_t i, int k, int16_t x, int16_t y, uint8_t rows) {
  DirColumn& column = Columns[i];
  ClearColumn(i, x, y, rows);
  if (k > kMaxLevels) {
    column.level = 0;
    column.topPos = -1;
    column.position = -1;
    column.SetRange(0, column.maximum);
    return;
  }
  const DirLevel& level = *Levels[k];
  column.level = static_cast<uint8_t>(k);
  column.position = static_cast<int16_t>(-level.firstShown);
  column.SetRange(static_cast<int16_t>(-level.count), column.maximum);
  DrawColumn(static_cast<uint8_t>(k), level.firstShown, i, x, y, rows);
}

// A held arrow steps at the pace ArrowRepeat keeps; a thumb is dragged at
// once.
bool Acts(ArrowRepeat& arrows, const ScrollBar& bar, HitKind kind) {
  switch (kind) {
    case HitKind::MaxButton: return arrows.Step(&bar.maxButton);
    case HitKind::MinButton: return arrows.Step(&bar.minButton);
    case HitKind::Thumb: break;
  }
  arrows.Step(nullptr);
  return true;
}

// Column i's level, or 0 where it would lie past level 10: opened nine or
// ten levels deep, column 1 shows a level the last column cannot follow.
uint8_t LevelForColumn(uint8_t i) {
  const int k = Columns[1].level + i - 1;
  return k <= kMaxLevels ? static_cast<uint8_t>(k) : 0;
}
}  // namespace

Text DialogLoop(int16_t x, int16_t y, uint8_t rows, uint8_t columns, const Text& mask, std::string& host) {
  ArrowRepeat arrows;
  for (;; EndPass()) {
    MouseRead();
    if (ButtonCode() != kLeftAlone) {
      arrows.Step(nullptr);
      continue;
    }
    uint8_t column = 0;
    uint8_t entry = 0;
    HitKind kind = HitKind::MaxButton;
    Text path;
    if (CloseButton.Hit(kLeftAlone)) {
      CloseButton.Click(kClickTone, kClickHold);
      return Text();
    }
    if (FindColumnBarHit(columns, column, kind)) {
      if (Acts(arrows, Columns[column], kind)) ScrollColumn(x, y, rows, column, kind);
    } else if (FindHBarHit(kind)) {
      if (Acts(arrows, HBar, kind)) ShiftColumns(x, y, rows, columns, kind);
    } else {
      arrows.Step(nullptr);
      if (FindClickedEntry(x, entry, column) && ActivateEntry(x, y, rows, columns, entry, column, mask, path, host)) {
        return path;
      }
    }
  }
}

bool FindColumnBarHit(uint8_t columns, uint8_t& column, HitKind& kind) {
  for (uint8_t i = 1; i <= columns; ++i) {
    const DirColumn& c = Columns[i];
    if (c.level == 0 || Levels[c.level]->count < 1) continue;
    bool hit = true;
    if (c.HitMaxButton()) {
      kind = HitKind::MaxButton;
    } else if (c.HitMinButton()) {
      kind = HitKind::MinButton;
    } else if (c.HitThumb()) {
      kind = HitKind::Thumb;
    } else {
      hit = false;
    }
    if (hit) {
      column = i;
      return true;
    }
  }
  return false;
}

void ScrollColumn(int16_t x, int16_t y, uint8_t rows, uint8_t column, HitKind kind) {
  DirColumn& c = Columns[column];
  switch (kind) {
    case HitKind::MaxButton:
      if (c.topPos + 1 > c.maximum) return;
      c.SetPosition(++c.topPos);
      break;
    case HitKind::MinButton:
      if (c.topPos - 1 < c.minimum) return;
      c.SetPosition(--c.topPos);
      break;
    case HitKind::Thumb: c.topPos = c.DragThumb(LeftReleased); break;
  }
  MouseHide();
  ClearColumn(column, x, y, rows);
  DrawColumn(c.level, static_cast<uint8_t>(-c.topPos), column, x, y, rows);
  MouseShow();
}

bool FindHBarHit(HitKind& kind) {
  if (HBar.HitMaxButton()) {
    kind = HitKind::MaxButton;
  } else if (HBar.HitMinButton()) {
    kind = HitKind::MinButton;
  } else if (HBar.HitThumb()) {
    kind = HitKind::Thumb;
  } else {
    return false;
  }
  return true;
}

void ShiftColumns(int16_t x, int16_t y, uint8_t rows, uint8_t columns, HitKind kind) {
  for (uint8_t i = 1; i <= columns; ++i) Columns[i].level = LevelForColumn(i);
  switch (kind) {
    case HitKind::MaxButton: ShiftDeeper(x, y, rows, columns); break;
    case HitKind::MinButton: ShiftShallower(x, y, rows, columns); break;
    case HitKind::Thumb: DragHBarThumb(x, y, rows, columns); break;
  }
}

// Column 1 can go down to the deepest open level, and the last column to
// level 10, but no further.
void ShiftDeeper(int16_t x, int16_t y, uint8_t rows, uint8_t columns) {
  if (FirstLevel + 1 > LevelCount || FirstLevel + 1 > HBar.maximum) return;
  HBar.SetPosition(++FirstLevel);
  MouseHide();
  for (uint8_t i = 1; i <= columns; ++i) MoveColumnOnto(i, FirstLevel + i - 1, x, y, rows);
  MouseShow();
}

void ShiftShallower(int16_t x, int16_t y, uint8_t rows, uint8_t columns) {
  if (FirstLevel - 1 < 1) return;
  --FirstLevel;
  ShowFirstLevelOnHBar();
  MouseHide();
  for (uint8_t i = columns; i >= 1; --i) MoveColumnOnto(i, FirstLevel + i - 1, x, y, rows);
  MouseShow();
}

// Unlike the arrows, the thumb can put column 1 past the deepest open
// level; the columns on unopened levels are blank.
void DragHBarThumb(int16_t x, int16_t y, uint8_t rows, uint8_t columns) {
  FirstLevel = HBar.DragThumb(LeftReleased);
  MouseHide();
  for (uint8_t i = 1; i <= columns; ++i) {
    if (i <= LevelCount) {
      MoveColumnOnto(i, FirstLevel + i - 1, x, y, rows);
    } else {
      ClearColumn(i, x, y, rows);
    }
  }
  MouseShow();
}

// Rows count from the entry area's top edge, 3 pixels above the first row's
// text; its last 5 pixel rows give the entry after the last one shown.
bool FindClickedEntry(int16_t x, uint8_t& entry, uint8_t& column) {
  RegionNode* node = nullptr;
  if (!RegionList::FindHit(ColumnRegions, node)) return false;
  const Region& area = node->region;
  const uint8_t i = static_cast<uint8_t>((area.x1 - (x + 26)) / kColumnPitch + 1);
  const DirColumn& c = Columns[i];
  const int e = (MouseState.Y - area.y1) / kRowPitch - c.topPos;
  if (c.level == 0 || e > Levels[c.level]->count) return false;
  entry = static_cast<uint8_t>(e);
  column = i;
  return true;
}

void OpenDirectory(int16_t x, int16_t y, uint8_t rows, uint8_t columns, uint8_t column, const Text& entry,
                   const Text& mask) {
  MouseHide();
  uint8_t i = column;
  if (i == columns) {
    // The clicked level moves one column left to make room.
    ShiftDeeper(x, y, rows, columns);
    --i;
  }
  for (uint8_t j = i + 1; j <= columns; ++j) ClearColumn(j, x, y, rows);
  const uint8_t q = Columns[i].level;
  for (uint8_t k = q + 1; k <= kMaxLevels; ++k) ClearLevel(k);
  Levels[q + 1]->name = entry.str().substr(0, entry.size() - 1);
  LevelCount = q + 1;
  ListLevel(q + 1, mask);
  DrawColumn(q + 1, 1, i + 1, x, y, rows);
  MouseShow();
}

bool ActivateEntry(int16_t x, int16_t y, uint8_t rows, uint8_t columns, uint8_t entry, uint8_t column,
                   const Text& mask, Text& path, std::string& host) {
  const uint8_t k = Columns[column].level;
  const std::string name = Levels[k]->entries[entry];
  if (name.back() == kDirMarker) {
    // There is no eleventh level to open it in.
    if (k == kMaxLevels) return false;
    OpenDirectory(x, y, rows, columns, column, name, mask);
    UpdatePathLine(x, y, columns, mask);
    return false;
  }
  path = LevelPath(k);
  if (k != 1) path += "\\";
  path += name;
  host = ListedHostName(k, name);
  return true;
}
