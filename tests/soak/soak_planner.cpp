#include "soak/soak_planner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "editor/palette.h"
#include "editor/shortcuts.h"
#include "filedialog/dialog_window.h"
#include "filedialog/dir_levels.h"
#include "machine/graphics.h"
#include "machine/image_record.h"
#include "machine/keyboard.h"
#include "screen/save_under.h"

namespace {

using platform::Button;

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kScanF1 = 59;

// Where the editor's modal windows open.
struct WindowPlace {
  OpenWindow window;
  int16_t x;
  int16_t y;  // of the saved area, the caption rows included
};
constexpr WindowPlace kPlaces[] = {
    {OpenWindow::SaveName, 430, 50},
    {OpenWindow::ErrorBox, 400, 45},
    {OpenWindow::FileDialog, 100, 100},
};

// Names are typed mostly from a few letters, so that saves often replace a
// file already written and the drive does not fill up, and now and then
// with characters no DOS name holds.
constexpr char kNameLetters[] = "TX";
constexpr char kOtherCharacters[] = "t~ .\\/:*?\"<>|+,;=[]\xE4\x80";

int16_t Clamp(int value, int low, int high) { return static_cast<int16_t>(std::min(std::max(value, low), high)); }

}  // namespace

OpenWindow TopWindow() {
  if (SaveTop <= 1) return OpenWindow::None;
  const uint8_t top = SaveTop - 1;
  for (const WindowPlace& place : kPlaces) {
    if (SaveX[top] == place.x && SaveY[top] == place.y) return place.window;
  }
  return OpenWindow::Unknown;
}

const char* WindowName(OpenWindow window) {
  switch (window) {
    case OpenWindow::None: return "no window";
    case OpenWindow::SaveName: return "save-name dialog";
    case OpenWindow::ErrorBox: return "error box";
    case OpenWindow::FileDialog: return "file dialog";
    case OpenWindow::Unknown: return "unknown window";
  }
  return "";
}

void SoakPlanner::Plan(OpenWindow window, std::deque<SoakStep>& steps) {
  switch (window) {
    case OpenWindow::SaveName: PlanSaveName(steps); break;
    case OpenWindow::ErrorBox: PlanErrorBox(steps); break;
    case OpenWindow::FileDialog: PlanFileDialog(steps); break;
    case OpenWindow::None:
    case OpenWindow::Unknown: PlanEditor(steps); break;
  }
}

void SoakPlanner::PlanEditor(std::deque<SoakStep>& steps) {
  int16_t x = 0, y = 0;
  if (Chance(0.002)) {
    Aim("editor: Quit");
    Inside(QuitButton, x, y);
    Click(steps, x, y, Button::Left);
    return;
  }
  // A mode answers little but its own button, so leave it soon.
  for (IconButton* mode : {&FillButton, &MoveButton}) {
    if (mode->raised == 0 && Chance(0.08)) {
      Aim(mode == &FillButton ? "editor: Fill to end the mode" : "editor: Move to end the mode");
      Inside(*mode, x, y);
      Click(steps, x, y, Button::Left);
      return;
    }
  }
  if (Chance(0.08)) {
    Aim("editor: undo and redo keys");
    HistoryKeys(steps);
    return;
  }
  if (Chance(0.06)) {
    Aim("editor: shift, mirror, turn or colour key");
    const std::vector<EditorShortcut>& table = EditorShortcuts();
    const EditorShortcut* key = nullptr;
    do {
      key = &table[static_cast<size_t>(Between(0, static_cast<int>(table.size()) - 1))];
    } while (IsHistoryKey(key->key.key, key->key.shift) || key->key.key == 'S' || key->key.key == 'O');
    ShortcutKey(steps, key->key.key, key->key.shift);
    return;
  }
  if (Chance(0.005)) {
    Aim("editor: Ctrl+S or Ctrl+O");
    ShortcutKey(steps, Chance(0.5) ? 'S' : 'O', false);
    return;
  }
  if (Chance(0.03)) {
    Aim("editor: middle click");
    if (Chance(0.7)) {
      x = static_cast<int16_t>(Between(kGridLeft, kGridRight - 1));
      y = static_cast<int16_t>(Between(kGridTop, kGridBottom - 1));
    } else {
      Anywhere(x, y);
    }
    Click(steps, x, y, Button::Middle);
    return;
  }
  const int r = Between(0, 999);
  if (r < 150) {
    IconButton* const tools[] = {&LoadButton, &SaveButton, &ClearButton, &FillButton, &MoveButton,
                                 &LoadButton, &SaveButton, &LoadButton,  &SaveButton};
    const char* const names[] = {"Load", "Save", "Clear", "Fill", "Move", "Load", "Save", "Load", "Save"};
    const int i = Between(0, 8);
    Aim(std::string("editor: ") + names[i]);
    Inside(*tools[i], x, y);
    Click(steps, x, y, Chance(0.9) ? Button::Left : Button::Right);
  } else if (r < 330) {
    Aim("editor: grid click");
    Click(steps, static_cast<int16_t>(Between(kGridLeft, kGridRight - 1)), static_cast<int16_t>(Between(kGridTop, kGridBottom - 1)), AnyButton());
  } else if (r < 430) {
    Aim("editor: grid stroke");
    x = static_cast<int16_t>(Between(kGridLeft, kGridRight - 1));
    y = static_cast<int16_t>(Between(kGridTop, kGridBottom - 1));
    Drag(steps, x, y, Between(kGridLeft, kGridRight - 1) - x, Between(kGridTop, kGridBottom - 1) - y, AnyButton());
  } else if (r < 460) {
    Aim("editor: grid and palette edges");
    const int16_t edges[][2] = {{kGridRight, 100},    {200, kGridBottom},    {kGridLeft - 1, kGridTop - 1},
                                {kPaletteRight, 160}, {450, kPaletteBottom}, {kPaletteRight - 1, kPaletteBottom - 1}};
    const int e = Between(0, 5);
    Click(steps, edges[e][0], edges[e][1], AnyButton());
  } else if (r < 540) {
    Aim("editor: palette");
    Click(steps, static_cast<int16_t>(Between(kPaletteLeft, kPaletteRight - 1)),
          static_cast<int16_t>(Between(kPaletteTop, kPaletteBottom - 1)), AnyButton());
  } else if (r < 660) {
    Aim("editor: slot");
    Inside(Slots[Between(1, kSlotCount)], x, y);
    Click(steps, x, y, Chance(0.6) ? Button::Left : Button::Right);
  } else if (r < 740) {
    // Where the Move tool's handles run while it is on.
    if (Chance(0.5)) {
      Aim("editor: horizontal handle");
      Drag(steps, static_cast<int16_t>(Between(kGridLeft, kGridRight)), static_cast<int16_t>(Between(337, 348)), Between(-200, 200),
           0, Button::Left);
    } else {
      Aim("editor: vertical handle");
      Drag(steps, static_cast<int16_t>(Between(377, 388)), static_cast<int16_t>(Between(kGridTop, kGridBottom)), 0,
           Between(-200, 200), Button::Left);
    }
  } else if (r < 760) {
    Aim("editor: both buttons");
    x = static_cast<int16_t>(Between(kGridLeft, kGridRight - 1));
    y = static_cast<int16_t>(Between(kGridTop, kGridBottom - 1));
    steps.push_back({SoakStep::Kind::Move, x, y});
    steps.push_back({SoakStep::Kind::Press, x, y, Button::Left});
    steps.push_back({SoakStep::Kind::Press, x, y, Button::Right});
    Wait(steps, static_cast<uint32_t>(Between(1, 40)));
    steps.push_back({SoakStep::Kind::Release, x, y, Button::Right});
    steps.push_back({SoakStep::Kind::Release, x, y, Button::Left});
    Wait(steps, static_cast<uint32_t>(Between(0, 20)));
  } else if (r < 850) {
    Aim("editor: click anywhere");
    Anywhere(x, y);
    Click(steps, x, y, AnyButton());
  } else if (r < 995) {
    Aim("editor: move");
    Anywhere(x, y);
    steps.push_back({SoakStep::Kind::Move, x, y});
    Wait(steps, static_cast<uint32_t>(Between(0, 20)));
  } else {
    Aim("editor: stray key");
    Key(steps, static_cast<uint8_t>(kNameLetters[Between(0, 1)]));
  }
}

void SoakPlanner::PlanSaveName(std::deque<SoakStep>& steps) {
  const int r = Between(0, 99);
  if (r < 30) {
    Aim("save name: a known name");
    const char* const names[] = {"TILES", "A", "SET1", "NO_NAME", "tiles", "LINK", "MYTILE~1"};
    for (const char* c = names[Between(0, 6)]; *c != '\0'; ++c) Key(steps, static_cast<uint8_t>(*c));
    Key(steps, kEnter, 28);
  } else if (r < 55) {
    Aim("save name: character");
    const bool plain = Chance(0.75);
    const std::string from = plain ? kNameLetters : kOtherCharacters;
    Key(steps, static_cast<uint8_t>(from[static_cast<size_t>(Between(0, static_cast<int>(from.size()) - 1))]));
  } else if (r < 62) {
    Aim("save name: Backspace");
    Key(steps, kBackspace, 14);
  } else if (r < 73) {
    Aim("save name: editing key");
    const uint8_t scans[] = {platform::kScanHome, platform::kScanEnd, platform::kScanLeft, platform::kScanRight,
                             platform::kScanDelete, kScanF1};
    Key(steps, 0, scans[Between(0, 5)]);
  } else if (r < 76) {
    Aim("save name: shortcut keys");
    DialogKeys(steps);
  } else if (r < 77) {
    Aim("save name: scan code 27");
    Key(steps, 0, 27);
  } else if (r < 87) {
    Aim("save name: Enter");
    Key(steps, kEnter, 28);
  } else if (r < 91) {
    Aim("save name: Esc");
    Key(steps, kEsc, 1);
  } else {
    Aim("save name: mouse");
    int16_t x = 0, y = 0;
    Anywhere(x, y);
    Click(steps, x, y, AnyButton());
  }
}

void SoakPlanner::PlanErrorBox(std::deque<SoakStep>& steps) {
  // The box is as wide as its message; the Ok button stands in its middle.
  const int width = platform::ImageRecordWidth(static_cast<const uint8_t*>(SaveImage[SaveTop - 1]));
  const int16_t middle = static_cast<int16_t>(400 + (width - 1) / 2);
  const int r = Between(0, 99);
  if (r < 70) {
    Aim("error box: Ok");
    Click(steps, static_cast<int16_t>(middle + Between(-8, 8)), static_cast<int16_t>(Between(84, 96)),
          Chance(0.85) ? Button::Left : Button::Right);
  } else if (r < 88) {
    Aim("error box: elsewhere in the box");
    Click(steps, static_cast<int16_t>(Between(400, 400 + width - 1)), static_cast<int16_t>(Between(45, 110)),
          AnyButton());
  } else if (r < 94) {
    Aim("error box: key");
    Key(steps, kEnter, 28);
  } else {
    Aim("error box: click anywhere");
    int16_t x = 0, y = 0;
    Anywhere(x, y);
    Click(steps, x, y, AnyButton());
  }
}

void SoakPlanner::PlanFileDialog(std::deque<SoakStep>& steps) {
  // Mostly a column that shows a level.
  uint8_t i = static_cast<uint8_t>(Between(1, 3));
  for (int tries = 0; tries < 3 && Columns[i].level == 0 && Chance(0.85); ++tries) {
    i = static_cast<uint8_t>(Between(1, 3));
  }
  const DirColumn& column = Columns[i];
  int16_t x = 0, y = 0;
  if (Chance(0.15) && PlanDirectoryClick(steps)) return;
  const int r = Between(0, 99);
  if (r < 42) {
    Aim("file dialog: entry");
    // Rows of 10 pixels from 3 above the first entry's text; the area's
    // last pixels stand for the entry after the last one shown.
    const int16_t left = ColumnX(100, i);
    const int16_t top = static_cast<int16_t>(ColumnTop(100) + 14);
    const int16_t entryY = Clamp(top + 10 * Between(0, 10) + Between(0, 9), top, top + 104);
    Click(steps, static_cast<int16_t>(Between(left + 18, left + 136)), entryY,
          Chance(0.9) ? Button::Left : Button::Right);
  } else if (r < 57) {
    Aim("file dialog: column arrow");
    Inside(Chance(0.5) ? column.maxButton : column.minButton, x, y);
    Click(steps, x, y, Button::Left);
  } else if (r < 62) {
    Aim("file dialog: column thumb");
    Inside(column.thumb, x, y);
    Drag(steps, x, y, 0, Between(-120, 120), Button::Left);
  } else if (r < 70) {
    Aim("file dialog: level arrow");
    Inside(Chance(0.5) ? HBar.maxButton : HBar.minButton, x, y);
    Click(steps, x, y, Button::Left);
  } else if (r < 73) {
    Aim("file dialog: level thumb");
    Inside(HBar.thumb, x, y);
    Drag(steps, x, y, Between(-250, 250), 0, Button::Left);
  } else if (r < 78) {
    Aim("file dialog: close");
    Inside(CloseButton, x, y);
    Click(steps, x, y, Button::Left);
  } else if (r < 88) {
    Aim("file dialog: click in the window");
    Click(steps, static_cast<int16_t>(Between(100, 532)), static_cast<int16_t>(Between(100, 272)), AnyButton());
  } else if (r < 94) {
    Aim("file dialog: click anywhere");
    Anywhere(x, y);
    Click(steps, x, y, AnyButton());
  } else if (r < 95) {
    Aim("file dialog: key");
    Key(steps, static_cast<uint8_t>(kNameLetters[Between(0, 1)]));
  } else if (r < 96) {
    Aim("file dialog: shortcut keys");
    DialogKeys(steps);
  } else {
    Aim("file dialog: move");
    Anywhere(x, y);
    steps.push_back({SoakStep::Kind::Move, x, y});
    Wait(steps, static_cast<uint32_t>(Between(0, 20)));
  }
}

// A directory shown in one of the columns, to walk down the tree.
bool SoakPlanner::PlanDirectoryClick(std::deque<SoakStep>& steps) {
  struct Shown {
    uint8_t column;
    int row;
  };
  std::vector<Shown> directories;
  for (uint8_t i = 1; i <= 3; ++i) {
    const DirColumn& column = Columns[i];
    if (column.level == 0) continue;
    const DirLevel& level = *Levels[column.level];
    const int first = -column.topPos;
    for (int e = first; e <= level.count && e - first < 10; ++e) {
      const std::string& entry = level.entries[e].str();
      if (!entry.empty() && entry.back() == kDirMarker) directories.push_back({i, e - first});
    }
  }
  if (directories.empty()) return false;
  Aim("file dialog: a directory");
  const Shown& pick = directories[static_cast<size_t>(Between(0, static_cast<int>(directories.size()) - 1))];
  const int16_t left = ColumnX(100, pick.column);
  Click(steps, static_cast<int16_t>(Between(left + 20, left + 134)),
        static_cast<int16_t>(ColumnTop(100) + 14 + 10 * pick.row + Between(1, 9)), Button::Left);
  return true;
}

void SoakPlanner::PlanWindDown(OpenWindow window, std::deque<SoakStep>& steps) {
  int16_t x = 0, y = 0;
  switch (window) {
    case OpenWindow::SaveName: Key(steps, kEsc, 1); return;
    case OpenWindow::ErrorBox: {
      const int width = platform::ImageRecordWidth(static_cast<const uint8_t*>(SaveImage[SaveTop - 1]));
      Click(steps, static_cast<int16_t>(400 + (width - 1) / 2), 90, Button::Left);
      return;
    }
    case OpenWindow::FileDialog: Inside(CloseButton, x, y); break;
    case OpenWindow::None:
    case OpenWindow::Unknown: Inside(FillButton.raised == 0 ? FillButton : MoveButton, x, y); break;
  }
  Click(steps, x, y, Button::Left);
}

void SoakPlanner::Inside(const Region& r, int16_t& x, int16_t& y) {
  const bool edge = Chance(0.1);
  x = static_cast<int16_t>(edge ? r.x1 : Between(std::min(r.x1 + 1, int{r.x2}), std::max(r.x2 - 1, int{r.x1})));
  y = static_cast<int16_t>(edge ? r.y2 : Between(std::min(r.y1 + 1, int{r.y2}), std::max(r.y2 - 1, int{r.y1})));
}

void SoakPlanner::Anywhere(int16_t& x, int16_t& y) {
  do {
    x = static_cast<int16_t>(Between(0, platform::kScreenWidth - 1));
    y = static_cast<int16_t>(Between(0, platform::kScreenHeight - 1));
  } while (x >= QuitButton.x1 - 3 && x <= QuitButton.x2 + 3 && y >= QuitButton.y1 - 3 && y <= QuitButton.y2 + 3);
}

// Holds are mostly short, as a hand clicks, and sometimes long enough for
// a held button to repeat its action.
void SoakPlanner::Click(std::deque<SoakStep>& steps, int16_t x, int16_t y, Button button) {
  steps.push_back({SoakStep::Kind::Move, x, y});
  steps.push_back({SoakStep::Kind::Press, x, y, button});
  Wait(steps, static_cast<uint32_t>(Chance(0.9) ? Between(1, 40) : Between(40, 400)));
  steps.push_back({SoakStep::Kind::Release, x, y, button});
  Wait(steps, static_cast<uint32_t>(Between(0, 20)));
}

void SoakPlanner::Drag(std::deque<SoakStep>& steps, int16_t x, int16_t y, int dx, int dy, Button button) {
  steps.push_back({SoakStep::Kind::Move, x, y});
  steps.push_back({SoakStep::Kind::Press, x, y, button});
  Wait(steps, static_cast<uint32_t>(Between(2, 10)));
  const int moves = Between(2, 8);
  for (int k = 1; k <= moves; ++k) {
    steps.push_back({SoakStep::Kind::Move, Clamp(x + dx * k / moves, 0, platform::kScreenWidth - 1),
                     Clamp(y + dy * k / moves, 0, platform::kScreenHeight - 1)});
    Wait(steps, static_cast<uint32_t>(Between(1, 15)));
  }
  steps.push_back({SoakStep::Kind::Release, x, y, button});
  Wait(steps, static_cast<uint32_t>(Between(0, 20)));
}

void SoakPlanner::Key(std::deque<SoakStep>& steps, uint8_t character, uint8_t scanCode) {
  SoakStep step;
  step.kind = SoakStep::Kind::Key;
  step.character = character;
  step.scanCode = scanCode;
  steps.push_back(step);
  Wait(steps, static_cast<uint32_t>(Between(0, 5)));
}

// Mostly undo, as users do; a redo steps forward again.
void SoakPlanner::HistoryKeys(std::deque<SoakStep>& steps) {
  Wait(steps, kHistoryKeyRestMs);
  for (int n = Between(1, 3); n > 0; --n) {
    SoakStep step;
    step.kind = SoakStep::Kind::Shortcut;
    const int r = Between(0, 9);
    step.character = r == 6 || r == 7 ? 'Y' : 'Z';
    step.shift = r >= 8;
    steps.push_back(step);
  }
  Wait(steps, kHistoryKeyRestMs);
}

void SoakPlanner::ShortcutKey(std::deque<SoakStep>& steps, uint8_t key, bool shift) {
  Wait(steps, kHistoryKeyRestMs);
  SoakStep step;
  step.kind = SoakStep::Kind::Shortcut;
  step.character = key;
  step.shift = shift;
  steps.push_back(step);
  Wait(steps, kHistoryKeyRestMs);
}

void SoakPlanner::DialogKeys(std::deque<SoakStep>& steps) {
  const std::vector<EditorShortcut>& table = EditorShortcuts();
  Wait(steps, kHistoryKeyRestMs);
  for (int n = Between(1, 3); n > 0; --n) {
    const EditorShortcut& key = table[static_cast<size_t>(Between(0, static_cast<int>(table.size()) - 1))];
    SoakStep step;
    step.kind = SoakStep::Kind::Shortcut;
    step.character = key.key.key;
    step.shift = key.key.shift;
    steps.push_back(step);
  }
  Wait(steps, kHistoryKeyRestMs);
}

void SoakPlanner::Wait(std::deque<SoakStep>& steps, uint32_t ms) {
  if (ms == 0) return;
  SoakStep step;
  step.ms = ms;
  steps.push_back(step);
}
