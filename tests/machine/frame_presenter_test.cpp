#include "machine/frame_presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "hosts/scripted_host.h"
#include "machine/machine.h"

namespace {

TEST(MsUntilPassed, CountsDownToZeroAndStaysThereAcrossTheWrap) {
  struct Case {
    uint32_t now, last, period, expected;
  };
  const Case cases[] = {
      {100, 100, 16, 16},
      {115, 100, 16, 1},
      {116, 100, 16, 0},
      {117, 100, 16, 0},  // just past: no wrap to a wait of nearly 2^32
      {4000000, 100, 16, 0},
      {UINT32_MAX, UINT32_MAX - 10, 16, 6},
      {4, UINT32_MAX - 10, 16, 1},  // the clock wrapped in between
      {5, UINT32_MAX - 10, 16, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::MsUntilPassed(c.now, c.last, c.period), c.expected) << c.now << " " << c.last;
  }
}

// A display of its own frame period that notes when each frame came, in
// milliseconds from its start, and the rows it was told had changed.
struct TimedDisplay : platform::ScriptedHost {
  uint32_t period = 7;
  const uint32_t startMs = NowMs();
  std::vector<uint32_t> frames;
  std::vector<platform::ChangedRows> changed;
  uint32_t ElapsedMs() { return NowMs() - startMs; }
  uint32_t FramePeriodMs() override { return period; }
  void Present(const uint8_t* pixels, const platform::ChangedRows& rows,
               const platform::PointerImage& pointer) override {
    frames.push_back(ElapsedMs());
    changed.push_back(rows);
    ScriptedHost::Present(pixels, rows, pointer);
  }
};

platform::ChangedRows Rows(std::initializer_list<int> rows) {
  platform::ChangedRows marked;
  for (int y : rows) marked.Mark(y);
  return marked;
}

struct Screen {
  TimedDisplay host;
  platform::Machine machine{host};
  // The cleared screen is shown at the first read, at 0 ms.
  Screen() {
    machine.graphics().InitGraph(platform::kDetect, "");
    Read();
  }

  // One pass of a loop that reads the mouse once.
  void Read() {
    uint16_t buttons, x, y;
    machine.mouse().Read(buttons, x, y);
    machine.input().EndPass();
  }
  // Passes after a change until the program has settled and waited once:
  // the pass that drew, a still one, and the next one's wait.
  void Settle() {
    for (int i = 0; i < 3; ++i) Read();
  }
  void Draw() { machine.graphics().PutPixel(1, 1, static_cast<uint16_t>(machine.graphics().GetPixel(1, 1) + 1)); }
};

// Drawn between every two reads: frames no closer than the display's
// period, and the last picture shown once its frame is due.
TEST(FramePresenter, FramesComeAtMostOncePerDisplayPeriodAndTheLastOneComes) {
  Screen s;
  s.host.Wait(500);
  for (int i = 0; i < 40; ++i) {
    s.host.SleepMs(2);
    s.Draw();
    s.Read();
  }
  s.Draw();
  const size_t during = s.host.frames.size();
  while (s.host.ElapsedMs() < 200) s.Read();
  ASSERT_EQ(s.host.frames.size(), during + 1) << "the last picture, once";
  for (size_t i = 1; i < s.host.frames.size(); ++i) EXPECT_GE(s.host.frames[i] - s.host.frames[i - 1], 7u) << i;
  EXPECT_LE(s.host.frames.back() - s.host.frames[during - 1], 7u);
  EXPECT_GE(during, 80u / 8);
}

// A change drawn soon after a frame: the wait for input ends when its frame
// is due, and shows it then; one drawn just after that time is shown at
// once, with no wait at all (the scripted host fails a wait without end).
TEST(FramePresenter, AHeldFrameEndsTheWaitWhenDueAndALateOneIsNotWaitedFor) {
  Screen s;
  s.host.SleepMs(3);
  s.Draw();
  s.Settle();
  EXPECT_EQ(s.host.frames, (std::vector<uint32_t>{0, 7}));
  s.host.SleepMs(8);
  s.Draw();
  s.Read();
  EXPECT_EQ(s.host.frames, (std::vector<uint32_t>{0, 7, 15}));
}

// A picture drawn just before a timed hold is shown during it, as soon as
// its frame is due, and the hold still lasts its time.
TEST(FramePresenter, ATimedHoldShowsWhatWasDrawnBeforeIt) {
  Screen s;
  s.host.SleepMs(2);
  s.Draw();
  s.machine.Delay(75);
  EXPECT_EQ(s.host.frames, (std::vector<uint32_t>{0, 7}));
  EXPECT_EQ(s.host.ElapsedMs(), 77u);
  s.Draw();
  s.machine.Delay(5);
  EXPECT_EQ(s.host.frames, (std::vector<uint32_t>{0, 7, 77})) << "due at once";
  s.Draw();
  s.machine.Delay(1);
  EXPECT_EQ(s.host.frames.size(), 3u) << "not yet due when the hold ends";
}

// Each frame is told the rows written since the frame before it: those of
// a frame held back too, and none when only the pointer changed.
TEST(FramePresenter, EachFrameIsToldTheRowsWrittenSinceTheLastOne) {
  Screen s;
  platform::Graphics& g = s.machine.graphics();
  EXPECT_TRUE(s.host.changed.at(0) == platform::ChangedRows::All()) << "the cleared screen";
  s.host.SleepMs(2);
  g.PutPixel(0, 10, 1);
  s.Read();
  g.PutPixel(5, 20, 1);
  s.host.SleepMs(5);
  s.Read();
  ASSERT_EQ(s.host.frames, (std::vector<uint32_t>{0, 7}));
  EXPECT_TRUE(s.host.changed.at(1) == Rows({10, 20}));

  s.machine.mouse().Show();
  g.PutPixel(0, 10, 1);  // as it is
  s.host.SleepMs(7);
  s.Read();
  ASSERT_EQ(s.host.frames.size(), 3u);
  EXPECT_FALSE(s.host.changed.at(2).Any()) << "only the pointer";

  g.PutPixel(5, 479, 2);
  s.host.SleepMs(7);
  s.Read();
  ASSERT_EQ(s.host.frames.size(), 4u);
  EXPECT_TRUE(s.host.changed.at(3) == Rows({479}));
}

}  // namespace
