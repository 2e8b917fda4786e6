#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "editor/editor_state.h"
#include "tilefile/tile_file_format.h"

// The twelve slots' image records one after the other, slot 1 first.
using TileSetImage = std::array<uint8_t, kSlotCount * kTileImageBytes>;

// The states the tile set went through, oldest first, and the one it is in.
// Plain memory of the host program, never the emulated heap: keeping a
// history must not change how much of its heap the program has. The
// current state is kept whole; each step to another keeps only the slots
// the two differ in, so a stroke costs one slot's record, not the set's.
class UndoHistory {
 public:
  static constexpr size_t kMostSteps = 100;

  // Forgets everything: set is the only state, and the saved one.
  void Reset(const TileSetImage& set);
  // A new state after the current one, when set differs from it. The steps
  // that could have been redone are dropped, and the oldest step when more
  // than kMostSteps would be kept. False when nothing changed.
  bool Record(const TileSetImage& set);
  // The state before (after) the current one, which becomes current; null
  // when there is none. It stands until the history next changes.
  const TileSetImage* Undo();
  const TileSetImage* Redo();
  // The current state is what the disk now holds.
  void MarkSaved() {
    saved_ = set_;
    savedKnown_ = true;
  }
  // No state recorded is what the disk holds: the set came from elsewhere.
  void ForgetSaved() { savedKnown_ = false; }
  // The current state differs from the one last saved or loaded.
  bool Changed() const { return !IsSaved(set_); }
  bool IsSaved(const TileSetImage& set) const { return savedKnown_ && set == saved_; }

  size_t UndoSteps() const { return undo_.size(); }
  size_t RedoSteps() const { return redo_.size(); }
  // A number for the current state that no other recorded state has had.
  uint64_t StateId() const { return id_; }

 private:
  // The way from the current state to another: the other's number, and the
  // slots the two differ in as the other has them.
  struct Step {
    uint64_t id;
    uint16_t slots;                // a bit for each slot, slot 1 the lowest
    std::vector<uint8_t> records;  // their image records, slot 1 first
  };
  static_assert(kSlotCount <= 16, "a bit for each slot");
  // Makes the state at the other end of step the current one; step is then
  // the way back.
  void Take(Step& step);

  TileSetImage set_{};
  uint64_t id_ = 0;
  std::deque<Step> undo_;  // the nearest last
  std::deque<Step> redo_;  // the nearest last
  uint64_t nextId_ = 1;
  TileSetImage saved_{};
  bool savedKnown_ = true;
};
