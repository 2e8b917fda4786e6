#include "editor/undo_history.h"

void UndoHistory::Reset(const TileSetImage& set) {
  states_.assign(1, State{nextId_++, set});
  current_ = 0;
  saved_ = set;
  savedKnown_ = true;
}

bool UndoHistory::Record(const TileSetImage& set) {
  if (set == states_[current_].set) return false;
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
  states_.push_back(State{nextId_++, set});
  if (states_.size() > kMostSteps + 1) states_.pop_front();
  current_ = states_.size() - 1;
  return true;
}

const TileSetImage* UndoHistory::Undo() {
  if (current_ == 0) return nullptr;
  return &states_[--current_].set;
}

const TileSetImage* UndoHistory::Redo() {
  if (current_ + 1 == states_.size()) return nullptr;
  return &states_[++current_].set;
}
