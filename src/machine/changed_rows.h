#pragma once

#include <bitset>

#include "machine/screen_size.h"

namespace platform {

// The rows of video memory written since the last frame, a bit each, so
// that a frame is composed from those rows and not the whole screen. A
// row marked may hold what it held (drawn over and back); a row not marked
// is exactly as the last frame had it.
class ChangedRows {
 public:
  static ChangedRows All() {
    ChangedRows rows;
    rows.rows_.set();
    return rows;
  }
  void Mark(int y) { rows_[static_cast<size_t>(y)] = true; }
  bool Marked(int y) const { return rows_[static_cast<size_t>(y)]; }
  bool Any() const { return rows_.any(); }
  bool operator==(const ChangedRows& other) const { return rows_ == other.rows_; }

 private:
  std::bitset<kScreenHeight> rows_;
};

}  // namespace platform
