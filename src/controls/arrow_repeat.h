#pragma once

#include <cstdint>

struct TextButton;

// The pace of a held scroll arrow, as desktop scroll bars keep it: one step
// at the press, then, while the button stays down on the same arrow, one
// step every kRepeatMs once kFirstRepeatMs have passed. However fast the
// loop that asks runs, a person can stop on any entry.
class ArrowRepeat {
 public:
  static constexpr uint32_t kFirstRepeatMs = 400;
  static constexpr uint32_t kRepeatMs = 50;

  // Asked once a pass with the arrow the button holds, nullptr when it
  // holds none: true when that arrow steps in this pass. While an arrow is
  // held, the pass asks to be woken for its next step.
  bool Step(const TextButton* held);

 private:
  const TextButton* held_ = nullptr;
  uint32_t nextMs_ = 0;
};
