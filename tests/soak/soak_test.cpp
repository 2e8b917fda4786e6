// The whole editor under a long run of random user actions, seeded and so
// reproducible: KALDER_SOAK_EVENTS input events (5000 unless set) from seed
// KALDER_SOAK_SEED (1 unless set). After every step of the script:
//  - wherever no modal window covers them, the grid shows the current slot;
//  - with the save-under stack empty, no window is left on the screen, the
//    heap is back at its base and the current directory is the drive's root;
//  - after the undo and redo keys, the slots show exactly what they showed
//    when the history reached the state it is back at, and the history has
//    moved as far as the soak's own account of it says; the other
//    shortcuts (shift, mirror, turn, colours, Save, Load) make steps as
//    any action does, and no shortcut in a dialog changes anything;
// and after each run of the program, nothing outside the drive changed and
// the drive holds only what Save may write. Quit ends a run; the soak then
// starts the program again until the events are used up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "filedialog/dialog_window.h"
#include "filedialog/dir_levels.h"
#include "machine/image_record.h"
#include "machine/machine.h"
#include "hosts/scripted_host.h"
#include "program/program.h"
#include "screen/save_under.h"
#include "soak/soak_drive.h"
#include "soak/soak_planner.h"
#include "support/editor_screen.h"
#include "support/files.h"

namespace {

uint64_t Setting(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

// Areas the editor itself never draws on once its screen stands, but the
// modal windows cover: above and around the palette, left of the file name.
struct Area {
  int16_t x1, y1, x2, y2;
};
constexpr Area kStillAreas[] = {{400, 40, 639, 134}, {400, 135, 532, 247}, {391, 248, 474, 272}};
constexpr Area kGridArea{kGridLeft, kGridTop, kGridRight, kGridBottom};
constexpr Area kSlotArea{kSlotsLeft, kSlotsTop, SlotLeft(kSlotCount) + kGridSize - 1, SlotTop(kSlotCount) + kGridSize - 1};

bool Overlap(const Area& a, const Area& b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }

// Whether a saved screen area, and so an open window, covers the area.
bool CoveredByAWindow(const Area& area) {
  for (uint8_t n = 1; n < SaveTop; ++n) {
    const auto* record = static_cast<const uint8_t*>(SaveImage[n]);
    const Area saved{SaveX[n], SaveY[n], static_cast<int16_t>(SaveX[n] + platform::ImageRecordWidth(record) - 1),
                     static_cast<int16_t>(SaveY[n] + platform::ImageRecordHeight(record) - 1)};
    if (Overlap(saved, area)) return true;
  }
  return false;
}

class Soak {
 public:
  Soak(const SoakDrive& drive, uint32_t seed, uint64_t events) : drive_(drive), planner_(seed), budget_(events) {}

  bool Done() const { return events_ >= budget_ || failed_; }

  // One run of the program, from start to Quit or to the window closed
  // once the events are used up.
  void Run() {
    platform::ScriptedHost host;
    platform::Machine machine(host, drive_.Root());
    platform::UseMachine(&machine);
    host_ = &host;
    machine_ = &machine;
    first_ = true;
    pending_.clear();
    lastWindow_ = OpenWindow::None;
    lastLevels_ = 0;
    lastName_ = "NO_NAME";
    lastSlot_ = 1;
    states_.clear();
    seenIds_.clear();
    historyKeys_.clear();
    ++counts_["runs of the program"];
    host.Wait(5).Check([this] { Step(); });
    const int code = RunProgram();
    EXPECT_EQ(code, 0) << At();
    EXPECT_EQ(SaveTop, 1) << At();
    EXPECT_EQ(WorkingDir(), drive_.Root()) << At();
    const std::string touched = drive_.Verify();
    EXPECT_EQ(touched, "") << At();
    if (::testing::Test::HasFailure()) failed_ = true;
    platform::UseMachine(nullptr);
  }

  void Report() const {
    std::printf("soak: %llu events, %llu checks\n", static_cast<unsigned long long>(events_),
                static_cast<unsigned long long>(checks_));
    const auto line = [](const char* kind, const std::string& what, uint64_t count) {
      std::printf("  %-8s %-40s %8llu\n", kind, what.c_str(), static_cast<unsigned long long>(count));
    };
    for (const auto& [what, count] : planner_.Aims()) line("planned", what, count);
    for (const auto& [what, count] : counts_) line("seen", what, count);
  }

  uint64_t Count(const std::string& what) const {
    auto it = counts_.find(what);
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  std::string At() const { return "at event " + std::to_string(events_) + ", check " + std::to_string(checks_); }

  // Runs inside a mouse or key read, between two of the program's
  // operations: checks, then schedules the next step and itself after it.
  void Step() {
    ++checks_;
    const OpenWindow window = TopWindow();
    Observe(window);
    CheckInvariants(window);
    CheckHistory();
    if (::testing::Test::HasFailure()) failed_ = true;
    if (failed_) {
      host_->Close();
      return;
    }
    // With the events used up, the user leaves whatever is open and then
    // closes the editor's window.
    const bool idle = window == OpenWindow::None && FillButton.raised == 1 && MoveButton.raised == 1;
    if (Done() && idle && pending_.empty()) {
      host_->Close();
      return;
    }
    if (Done() && ++windDown_ > kMostWindDownSteps) {
      ADD_FAILURE() << "still in the " << WindowName(window) << " after " << kMostWindDownSteps << " steps to leave it";
      failed_ = true;
      host_->Close();
      return;
    }
    if (pending_.empty()) {
      if (Done()) {
        planner_.PlanWindDown(window, pending_);
      } else {
        planner_.Plan(window, pending_);
      }
    }
    const SoakStep step = pending_.front();
    pending_.pop_front();
    // In a dialog every shortcut must change nothing, as the history keys
    // there; in the editor the others make steps of their own.
    const bool shortcut = step.kind == SoakStep::Kind::Shortcut;
    if (shortcut && (window != OpenWindow::None || IsHistoryKey(step.character, step.shift))) {
      if (historyKeys_.empty()) BeforeHistoryKeys(window);
      historyKeys_.push_back(IsUndo(step));
    } else if (shortcut) {
      ++counts_["other shortcuts in the editor"];
    }
    if (step.kind == SoakStep::Kind::Press && step.button == platform::Button::Middle) ++counts_["middle presses"];
    afterRest_ = step.kind == SoakStep::Kind::Wait && step.ms >= kHistoryKeyRestMs;
    switch (step.kind) {
      case SoakStep::Kind::Shortcut: host_->Ctrl(step.character, step.shift); break;
      case SoakStep::Kind::Move: host_->Move(step.x, step.y); break;
      case SoakStep::Kind::Press: host_->Press(step.button); break;
      case SoakStep::Kind::Release: host_->Release(step.button); break;
      case SoakStep::Kind::Key: host_->Key(step.character, step.scanCode); break;
      case SoakStep::Kind::Wait: host_->Wait(step.ms); break;
    }
    if (step.kind != SoakStep::Kind::Wait) ++events_;
    host_->Check([this] { Step(); });
  }

  void CheckInvariants(OpenWindow window) {
    ASSERT_NE(window, OpenWindow::Unknown) << "a window at " << SaveX[SaveTop - 1] << "," << SaveY[SaveTop - 1] << " "
                                           << At();
    if (!CoveredByAWindow(kGridArea) && !CoveredByAWindow(kSlotArea)) {
      ExpectGridMatchesSlot();
      ASSERT_FALSE(::testing::Test::HasFailure()) << "grid and slot differ " << At();
    }
    if (SaveTop != 1) return;
    const platform::Graphics& g = machine_->graphics();
    if (first_) {
      first_ = false;
      heapBase_ = machine_->heap().Used();
      still_.assign(g.Pixels(), g.Pixels() + platform::kScreenWidth * platform::kScreenHeight);
    }
    ASSERT_EQ(machine_->heap().Used(), heapBase_) << "heap not back at its base " << At();
    ASSERT_EQ(WorkingDir(), drive_.Root()) << At();
    for (const Area& area : kStillAreas) {
      for (int y = area.y1; y <= area.y2; ++y) {
        const size_t row = static_cast<size_t>(y) * platform::kScreenWidth;
        const auto width = static_cast<size_t>(area.x2 - area.x1 + 1);
        ASSERT_EQ(std::memcmp(g.Pixels() + row + area.x1, still_.data() + row + area.x1, width), 0)
            << "with no window open, row " << y << " from x " << area.x1 << " differs from the start " << At();
      }
    }
  }

  // The soak's own account of the history: the states in order as it saw
  // them appear, and what the slots showed when each first appeared. A state
  // it has not seen is a new step and drops what could be redone; undo and
  // redo keys, once the rest after them is over, must have moved to the
  // neighbouring state and put its slots back, unless a dialog was open, in
  // which case they change nothing.
  void CheckHistory() {
    const uint64_t id = History.StateId();
    if (states_.empty()) {
      states_.push_back({id, SlotsShown()});
      current_ = 0;
      seenIds_.insert(id);
    }
    if (historyKeys_.empty()) {
      if (id == states_[current_].id) return;
      ASSERT_EQ(seenIds_.count(id), 0u) << "the history went back to an earlier state by itself " << At();
      Push(id);
      ++counts_["steps recorded"];
      return;
    }
    if (!afterRest_) return;  // between the keys
    if (keysInDialog_) {
      counts_["shortcut keys in a dialog"] += historyKeys_.size();
      historyKeys_.clear();
      ASSERT_EQ(id, states_[current_].id) << "a shortcut acted in a dialog " << At();
      ASSERT_TRUE(SlotsShown() == beforeKeys_) << "the slots changed in a dialog " << At();
      return;
    }
    for (const bool undo : historyKeys_) {
      ++counts_[undo ? "undo keys" : "redo keys"];
      if (undo && current_ > 0) --current_;
      if (!undo && current_ + 1 < states_.size()) ++current_;
    }
    historyKeys_.clear();
    SeenState& state = states_[current_];
    if (state.id == 0) {
      ASSERT_EQ(seenIds_.count(id), 0u) << "the change the keys recorded is an old state " << At();
      state.id = id;
      seenIds_.insert(id);
    }
    ASSERT_EQ(id, state.id) << "the history is not where the keys should have taken it " << At();
    ASSERT_TRUE(SlotsShown() == state.shown) << "the slots differ from what that state showed " << At();
  }

  // Before the first of a run of undo and redo keys. The program records a
  // step in the pass after the buttons come up; a release and the next press
  // that arrive together within one pass make one step of two actions, and
  // one still open when the keys come is recorded by them first. Its state
  // is known by what the slots show now; its number once the keys reach it.
  // In a dialog the keys are dropped and nothing is recorded.
  void BeforeHistoryKeys(OpenWindow window) {
    beforeKeys_ = SlotsShown();
    keysInDialog_ = window != OpenWindow::None;
    if (keysInDialog_ || beforeKeys_ == states_[current_].shown) return;
    Push(0);
    ++counts_["steps recorded by the undo and redo keys"];
  }

  // A new state after the current one, with what the slots show.
  void Push(uint64_t id) {
    states_.resize(current_ + 1);
    states_.push_back({id, SlotsShown()});
    if (states_.size() > UndoHistory::kMostSteps + 1) states_.erase(states_.begin());
    current_ = states_.size() - 1;
    if (id != 0) seenIds_.insert(id);
  }

  // Counts what the program went through, to show how far the soak reached.
  void Observe(OpenWindow window) {
    ++counts_[std::string("checks in ") + WindowName(window)];
    if (FillButton.raised == 0) ++counts_["checks in Fill mode"];
    if (MoveButton.raised == 0) ++counts_["checks in Move mode"];
    if (window != lastWindow_) {
      if (window != OpenWindow::None) ++counts_[std::string("opened ") + WindowName(window)];
      if (lastWindow_ == OpenWindow::FileDialog && window == OpenWindow::None && CurrentFileName.size() > 0) {
        ++counts_["tile sets loaded"];
      }
      if (lastWindow_ == OpenWindow::FileDialog && window == OpenWindow::ErrorBox) ++counts_["loads refused"];
      if (lastWindow_ == OpenWindow::SaveName && window == OpenWindow::ErrorBox) ++counts_["saves refused"];
    }
    if (window == OpenWindow::FileDialog) {
      if (LevelCount > lastLevels_ && lastWindow_ == OpenWindow::FileDialog) ++counts_["directories opened"];
      lastLevels_ = LevelCount;
    }
    if (CurrentFileName.str() != lastName_) {
      const std::string& name = CurrentFileName.str();
      if (name.empty()) {
        ++counts_["file dialogs closed"];
      } else if (name.find('\\') == std::string::npos) {
        ++counts_["tile sets saved"];
      }
      lastName_ = name;
    }
    if (CurrentSlot != lastSlot_) ++counts_["slots selected"];
    lastSlot_ = CurrentSlot;
    lastWindow_ = window;
  }

  const SoakDrive& drive_;
  SoakPlanner planner_;
  uint64_t budget_;
  uint64_t events_ = 0;
  uint64_t checks_ = 0;
  bool failed_ = false;
  static constexpr int kMostWindDownSteps = 1000;
  int windDown_ = 0;
  std::map<std::string, uint64_t> counts_;

  platform::ScriptedHost* host_ = nullptr;
  platform::Machine* machine_ = nullptr;
  std::deque<SoakStep> pending_;
  bool first_ = true;
  uint32_t heapBase_ = 0;
  std::vector<uint8_t> still_;

  // What the last check saw, as a run starts.
  OpenWindow lastWindow_ = OpenWindow::None;
  uint8_t lastLevels_ = 0;
  std::string lastName_;
  uint8_t lastSlot_ = 1;

  struct SeenState {
    uint64_t id;  // 0 for a step the keys recorded, until they reach it
    std::vector<uint8_t> shown;
  };
  std::vector<SeenState> states_;
  size_t current_ = 0;
  std::set<uint64_t> seenIds_;
  std::vector<bool> historyKeys_;  // sent, not yet checked: true for undo
  bool keysInDialog_ = false;
  std::vector<uint8_t> beforeKeys_;
  bool afterRest_ = false;  // the step just done was a long rest
};

TEST(Soak, RandomUseKeepsTheEditorSound) {
  const uint32_t seed = static_cast<uint32_t>(Setting("KALDER_SOAK_SEED", 1));
  const uint64_t events = Setting("KALDER_SOAK_EVENTS", 5000);
  SoakDrive drive;
  Soak soak(drive, seed, events);
  while (!soak.Done()) soak.Run();
  soak.Report();
  std::printf("  new tile files in the drive: %d (seed %u)\n", drive.NewTileFiles(), seed);

  // The actions reached every part of the editor, or the soak proved little.
  for (const char* reached : {"opened save-name dialog", "tile sets saved", "saves refused", "opened error box",
                              "opened file dialog", "tile sets loaded", "loads refused", "directories opened",
                              "file dialogs closed", "checks in Fill mode", "checks in Move mode", "slots selected",
                              "steps recorded", "undo keys", "redo keys", "shortcut keys in a dialog",
                              "other shortcuts in the editor", "middle presses"}) {
    EXPECT_GT(soak.Count(reached), 0u) << reached << " (seed " << seed << ")";
  }
}

}  // namespace
