#include "editor/unsaved_work.h"

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/tile_file.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/save_under.h"

namespace {

// How long an action under way may change the slots before they are copied.
constexpr uint32_t kLookMs = 1000;

struct UnsavedWork {
  RecoveryFolder folder;
  HeldCopy copy;  // the run's copy, empty when it has none
  bool failed = false;
  TileSetImage written{};
  std::string writtenName;
  // The set as it is had elsewhere, when it is.
  bool elsewhere = false;
  TileSetImage elsewhereSet{};
  std::string elsewhereName;
  // What the last look saw, so a pass that changed nothing costs nothing.
  uint64_t lookedId = 0;
  bool lookedChanged = false;
  Text lookedName;
  uint32_t lookedMs = 0;
};

UnsavedWork Work;

void Update(const TileSetImage& set) {
  const bool hadElsewhere = Work.elsewhere && set == Work.elsewhereSet && CurrentFileName.str() == Work.elsewhereName;
  if (History.IsSaved(set) || hadElsewhere) {
    Work.folder.Remove(Work.copy);
    Work.failed = false;
    return;
  }
  if (!Work.copy.Empty() && set == Work.written && CurrentFileName.str() == Work.writtenName) return;
  const RecoveryRecord record{set, CurrentFileName.str(), CurrentHostDir(), CurrentFileHost};
  Work.failed = !Work.folder.Write(record, Work.copy).Ok();
  if (Work.failed) return;
  Work.written = set;
  Work.writtenName = record.setName;
}

}  // namespace

void KeepCopiesIn(const std::string& folder) { Work.folder = RecoveryFolder(folder); }
const RecoveryFolder& CopyFolder() { return Work.folder; }

void StartUnsavedWork() {
  RecoveryFolder folder = Work.folder;
  Work = UnsavedWork{};
  Work.folder = folder;
  Work.lookedMs = ClockMs();
}

void KeepUnsavedWork() {
  if (!Work.folder.Keeps()) return;
  const uint32_t now = ClockMs();
  if (History.StateId() == Work.lookedId && History.Changed() == Work.lookedChanged &&
      CurrentFileName == Work.lookedName && now - Work.lookedMs < kLookMs) {
    // An action under way may go on changing the slots with no input
    // coming, a button held still on the grid: its look is due all the same.
    if (MouseState.Left != 0 || MouseState.Right != 0) WakeAt(Work.lookedMs + kLookMs);
    return;
  }
  Work.lookedId = History.StateId();
  Work.lookedChanged = History.Changed();
  Work.lookedName = CurrentFileName;
  Work.lookedMs = now;
  Update(SlotsNow());
}

void EndUnsavedWork() {
  if (Work.folder.Keeps() && SaveTop == 1) Update(SlotsNow());
}

const std::string& UnsavedCopy() { return Work.copy.Path(); }

bool UnsavedWorkLost() { return Work.failed; }

void KeepNoCopyOfSetAsIs() {
  Work.elsewhere = true;
  Work.elsewhereSet = SlotsNow();
  Work.elsewhereName = CurrentFileName.str();
}

bool RecoverNewestCopy() {
  for (const std::string& path : Work.folder.Copies()) {
    HeldCopy copy;
    RecoveryRecord record;
    // Read again once taken: until then its run may still have written it.
    if (!Work.folder.Take(path, copy) || !RecoveryFolder::Read(path, record)) continue;
    // The folder and the file go by the names the listing gives them now.
    // The folder may be gone since: the set comes back all the same, and
    // Save then offers the current folder.
    const std::string directory = DosPath(record.directory);
    if (!directory.empty()) static_cast<void>(ChangeDir(directory));
    const std::string file = record.file.empty() ? std::string() : DosPath(record.file);
    const Text name = file.empty() || file.size() > Text::kMax ? record.setName : file;
    OpenRecoveredSet(name, record.file, record.set);
    Work.copy = std::move(copy);
    Work.written = record.set;
    Work.writtenName = name.str();
    Work.lookedName = name;
    return true;
  }
  return false;
}
