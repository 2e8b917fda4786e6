#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A set told apart by one byte.
TileSetImage Set(uint8_t n) {
  TileSetImage set{};
  set[n % set.size()] = static_cast<uint8_t>(n / set.size() + 1);
  return set;
}

TEST(UndoHistory, KeepsTheLatestHundredStepsAndDropsTheOldest) {
  UndoHistory history;
  history.Reset(Set(0));
  for (uint8_t n = 1; n <= 101; ++n) ASSERT_TRUE(history.Record(Set(n)));
  EXPECT_EQ(history.UndoSteps(), 100u);
  const TileSetImage* shown = nullptr;
  for (int n = 100; n >= 1; --n) {
    shown = history.Undo();
    ASSERT_NE(shown, nullptr) << n;
    EXPECT_TRUE(*shown == Set(static_cast<uint8_t>(n))) << n;
  }
  EXPECT_EQ(history.Undo(), nullptr) << "the state before the first change was dropped";
  EXPECT_EQ(history.RedoSteps(), 100u);
  for (int n = 2; n <= 101; ++n) ASSERT_TRUE(*history.Redo() == Set(static_cast<uint8_t>(n))) << n;
  EXPECT_EQ(history.Redo(), nullptr);
}

TEST(UndoHistory, ANewStateDropsTheRedoStepsAndAnEqualOneIsNoStep) {
  UndoHistory history;
  history.Reset(Set(0));
  EXPECT_EQ(history.Undo(), nullptr) << "nothing to undo at the start";
  EXPECT_FALSE(history.Record(Set(0)));
  history.Record(Set(1));
  history.Record(Set(2));
  const uint64_t second = history.StateId();
  history.Undo();
  EXPECT_FALSE(history.Record(Set(1))) << "the set as the undo left it";
  EXPECT_EQ(history.RedoSteps(), 1u);
  ASSERT_TRUE(history.Record(Set(2))) << "the same picture as the undone step, but a new change";
  EXPECT_NE(history.StateId(), second);
  EXPECT_EQ(history.Redo(), nullptr);
  EXPECT_TRUE(*history.Undo() == Set(1));
  EXPECT_TRUE(*history.Undo() == Set(0));
}

// Slot k (1..12) of set filled with value.
TileSetImage& Fill(TileSetImage& set, int k, uint8_t value) {
  std::fill_n(set.begin() + (k - 1) * kTileImageBytes, kTileImageBytes, value);
  return set;
}

TEST(UndoHistory, StepsThatChangeSomeSlotsOrAllGoBackAndForthExactly) {
  TileSetImage first{}, second{}, third{}, fourth{};
  for (int k = 1; k <= kSlotCount; ++k) Fill(first, k, static_cast<uint8_t>(k));
  second = first;
  Fill(Fill(second, 3, 0xA3), kSlotCount, 0xAC);  // two slots apart, the last among them
  for (int k = 1; k <= kSlotCount; ++k) Fill(third, k, 0xEE);  // every slot
  fourth = third;
  fourth[kTileImageBytes - 1] = 0x11;  // the last byte of slot 1
  const TileSetImage* states[] = {&first, &second, &third, &fourth};

  UndoHistory history;
  history.Reset(first);
  for (int n = 1; n < 4; ++n) ASSERT_TRUE(history.Record(*states[n]));
  for (int round = 0; round < 2; ++round) {
    for (int n = 2; n >= 0; --n) {
      const TileSetImage* shown = history.Undo();
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(*shown == *states[n]) << "undone to state " << n << ", round " << round;
    }
    EXPECT_EQ(history.Undo(), nullptr);
    for (int n = 1; n < 4; ++n) {
      const TileSetImage* shown = history.Redo();
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(*shown == *states[n]) << "redone to state " << n << ", round " << round;
    }
    EXPECT_EQ(history.Redo(), nullptr);
  }
}

TEST(UndoHistory, ChangedUntilBackAtTheSavedSet) {
  UndoHistory history;
  history.Reset(Set(0));
  EXPECT_FALSE(history.Changed());
  history.Record(Set(1));
  EXPECT_TRUE(history.Changed());
  history.Undo();
  EXPECT_FALSE(history.Changed()) << "undone back to the set as it started";
  history.Redo();
  history.MarkSaved();
  EXPECT_FALSE(history.Changed());
  history.Undo();
  EXPECT_TRUE(history.Changed()) << "the saved set is the later one now";
  history.Record(Set(2));
  history.Record(Set(1));
  EXPECT_FALSE(history.Changed()) << "painted back to what was saved";
  history.Reset(Set(3));
  EXPECT_FALSE(history.Changed());
}

}  // namespace
