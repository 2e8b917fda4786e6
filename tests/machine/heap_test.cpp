#include "machine/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "machine/program_end.h"

namespace {

// Runs what should end the program; returns its exit code and output.
std::pair<int, std::string> EndOf(const std::function<void()>& run) {
  testing::internal::CaptureStderr();
  int code = -1;
  try {
    run();
  } catch (const platform::ProgramEnd& end) {
    code = end.code;
  }
  return {code, testing::internal::GetCapturedStderr()};
}

TEST(Heap, BlocksComeZeroedAndAreCounted) {
  platform::Heap heap;
  EXPECT_EQ(heap.Capacity(), 400u * 1024u);
  auto* a = static_cast<uint8_t*>(heap.Allocate(100));
  std::memset(a, 0xFF, 100);
  heap.Free(a, 100);
  auto* b = static_cast<uint8_t*>(heap.Allocate(100));
  EXPECT_TRUE(std::all_of(b, b + 100, [](uint8_t v) { return v == 0; }));
  heap.Allocate(28);
  EXPECT_EQ(heap.Used(), 128u);
}

TEST(Heap, RunningOutEndsWithRuntimeError203) {
  platform::Heap heap(1000);
  heap.Allocate(600);
  heap.Allocate(400);  // exactly full is fine
  EXPECT_EQ(EndOf([&] { heap.Allocate(1); }), std::make_pair(203, std::string("Runtime error 203\n")));
  EXPECT_EQ(heap.Used(), 1000u);
}

TEST(Heap, ReleaseFreesEverythingTakenSinceTheMark) {
  platform::Heap heap(1000);
  void* kept = heap.Allocate(10);
  platform::HeapMark mark = heap.Mark();
  void* freed = heap.Allocate(20);
  heap.Allocate(30);
  heap.Free(freed, 20);
  heap.Allocate(40);
  heap.Release(mark);
  EXPECT_EQ(heap.Used(), 10u);
  heap.Free(kept, 10);
  EXPECT_EQ(heap.Used(), 0u);
  for (int i = 0; i < 100; ++i) {  // repeated use gives everything back
    platform::HeapMark again = heap.Mark();
    heap.Allocate(900);
    heap.Release(again);
  }
  EXPECT_EQ(heap.Used(), 0u);
}

TEST(Heap, FreeingWhatWasNotTakenIsAnInvalidPointerOperation) {
  platform::Heap heap(1000);
  void* block = heap.Allocate(16);
  int local = 0;
  const std::vector<std::function<void()>> faults = {
      [&] { heap.Free(block, 15); },
      [&] { heap.Free(&local, 4); },
      [&] {
        heap.Free(block, 16);
        heap.Free(block, 16);
      },
  };
  for (size_t i = 0; i < faults.size(); ++i) {
    EXPECT_EQ(EndOf(faults[i]), std::make_pair(204, std::string("Runtime error 204\n"))) << i;
  }
}

}  // namespace
