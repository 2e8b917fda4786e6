#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "editor/editor_state.h"
#include "tilefile/tile_file_format.h"

// The twelve slots' image records one after the other, slot 1 first.
using TileSetImage = std::array<uint8_t, kSlotCount * kTileImageBytes>;

// The states the tile set went through, oldest first, and the one it is in.
// Plain memory of the host program, never the emulated heap: keeping a
// history must not change how much of its heap the program has.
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
  // when there is none.
  const TileSetImage* Undo();
  const TileSetImage* Redo();
  // The current state is what the disk now holds.
  void MarkSaved() {
    saved_ = states_[current_].set;
    savedKnown_ = true;
  }
  // No state recorded is what the disk holds: the set came from elsewhere.
  void ForgetSaved() { savedKnown_ = false; }
  // The current state differs from the one last saved or loaded.
  bool Changed() const { return !IsSaved(states_[current_].set); }
  bool IsSaved(const TileSetImage& set) const { return savedKnown_ && set == saved_; }

  size_t UndoSteps() const { return current_; }
  size_t RedoSteps() const { return states_.size() - 1 - current_; }
  // A number for the current state that no other recorded state has had.
  uint64_t StateId() const { return states_[current_].id; }

 private:
  struct State {
    uint64_t id;
    TileSetImage set;
  };
  std::deque<State> states_{State{0, {}}};
  size_t current_ = 0;
  uint64_t nextId_ = 1;
  TileSetImage saved_{};
  bool savedKnown_ = true;
};
