#include "editor/unsaved_work.h"

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/tile_file.h"
#include "runtime/runtime.h"
#include "screen/save_under.h"

namespace {

// How long an action under way may change the slots before they are copied.
constexpr uint32_t kLookMs = 1000;

struct UnsavedWork {
  RecoveryFolder folder;
  std::string copy;  // the run's copy, empty when it has none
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
    Work.copy.clear();
    Work.failed = false;
    return;
  }
  if (!Work.copy.empty() && set == Work.written && CurrentFileName.str() == Work.writtenName) return;
  const RecoveryRecord record{set, CurrentFileName.str(), CurrentDosDir()};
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

const std::string& UnsavedCopy() { return Work.copy; }

bool UnsavedWorkLost() { return Work.failed; }

void KeepNoCopyOfSetAsIs() {
  Work.elsewhere = true;
  Work.elsewhereSet = SlotsNow();
  Work.elsewhereName = CurrentFileName.str();
}

bool RecoverNewestCopy() {
  for (const std::string& copy : Work.folder.Copies()) {
    RecoveryRecord record;
    if (!RecoveryFolder::Read(copy, record)) continue;
    // The folder the set was edited in may be gone since: the set comes
    // back all the same, and Save then offers the current folder.
    static_cast<void>(ChangeDir(record.directory));
    // The copy names the set's file by its DOS name alone, which Save then
    // goes by.
    OpenRecoveredSet(record.setName, std::string(), record.set);
    Work.copy = copy;
    Work.written = record.set;
    Work.writtenName = record.setName;
    return true;
  }
  return false;
}
