#include "editor/undo_history.h"

#include <algorithm>

namespace {

size_t RecordOffset(int slot) { return static_cast<size_t>(slot) * kTileImageBytes; }

}  // namespace

void UndoHistory::Reset(const TileSetImage& set) {
  set_ = set;
  id_ = nextId_++;
  undo_.clear();
  redo_.clear();
  saved_ = set;
  savedKnown_ = true;
}

bool UndoHistory::Record(const TileSetImage& set) {
  if (set == set_) return false;
  Step back{id_, 0, {}};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto* now = set_.begin() + RecordOffset(slot);
    const auto* next = set.begin() + RecordOffset(slot);
    if (std::equal(now, now + kTileImageBytes, next)) continue;
    back.slots = static_cast<uint16_t>(back.slots | 1u << slot);
    back.records.insert(back.records.end(), now, now + kTileImageBytes);
  }
  redo_.clear();
  undo_.push_back(std::move(back));
  if (undo_.size() > kMostSteps) undo_.pop_front();
  set_ = set;
  id_ = nextId_++;
  return true;
}

void UndoHistory::Take(Step& step) {
  auto record = step.records.begin();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if ((step.slots >> slot & 1) == 0) continue;
    std::swap_ranges(record, record + kTileImageBytes, set_.begin() + RecordOffset(slot));
    record += kTileImageBytes;
  }
  std::swap(step.id, id_);
}

const TileSetImage* UndoHistory::Undo() {
  if (undo_.empty()) return nullptr;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  Take(step);
  redo_.push_back(std::move(step));
  return &set_;
}

const TileSetImage* UndoHistory::Redo() {
  if (redo_.empty()) return nullptr;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  Take(step);
  undo_.push_back(std::move(step));
  return &set_;
}
