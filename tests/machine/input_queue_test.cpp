#include "machine/input_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "machine/program_end.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;
using platform::InputQueue;

struct Reading {
  uint16_t buttons, x, y;
  bool operator==(const Reading& o) const { return buttons == o.buttons && x == o.x && y == o.y; }
};

Reading Read(platform::Machine& machine) {
  Reading r{};
  machine.mouse().Read(r.buttons, r.x, r.y);
  return r;
}

// How many of the next reads see exactly the reading given.
size_t ReadsSeeing(platform::Machine& machine, const Reading& reading, int reads) {
  size_t seen = 0;
  for (int i = 0; i < reads; ++i) seen += Read(machine) == reading;
  return seen;
}

TEST(InputQueue, ClosingTheWindowEndsTheProgramWithCodeZero) {
  FreshMachine m;
  m.host.Move(1, 1).Close();
  try {
    for (int i = 0; i < 1000; ++i) Read(m.machine);
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
}

// Moves with no time between are each seen for a whole pass, never merged.
TEST(InputQueue, EachMoveIsReadThroughAPassBeforeTheNext) {
  FreshMachine m;
  m.host.Move(1, 1).Move(2, 2).Move(3, 3).Wait(1000);
  EXPECT_EQ(ReadsSeeing(m.machine, Reading{0, 1, 1}, 64), InputQueue::kSettleReads);
  EXPECT_EQ(ReadsSeeing(m.machine, Reading{0, 2, 2}, 64), InputQueue::kSettleReads);
  EXPECT_EQ(Read(m.machine), (Reading{0, 3, 3}));
}

// A press and release with no time between: the press stands until the
// program answers it by drawing, or else for the tap time of machine time.
TEST(InputQueue, ATapStandsUntilTheProgramDrawsOrForTheTapTime) {
  {
    FreshMachine m;
    m.host.Press(Button::Left).Release(Button::Left).Wait(1000);
    ASSERT_EQ(Read(m.machine).buttons, 1);
    const uint32_t pressed = m.host.NowMs();
    while (Read(m.machine).buttons != 0) {
    }
    EXPECT_GE(m.host.NowMs() - pressed, InputQueue::kTapMs) << "seen for the whole tap time";
    EXPECT_LE(m.host.NowMs() - pressed, InputQueue::kTapMs + 1) << "and no longer";
  }
  {
    FreshMachine m;
    m.host.Press(Button::Left).Release(Button::Left).Wait(1000);
    ASSERT_EQ(Read(m.machine).buttons, 1);
    EXPECT_EQ(Read(m.machine).buttons, 1) << "a read that only tests";
    m.graphics.PutPixel(5, 5, 4);
    EXPECT_EQ(Read(m.machine).buttons, 0) << "the program answered the press";
  }
}

// A release that comes later than the tap time is never held back, and a
// move after a button change waits for a pass, not for the tap time.
TEST(InputQueue, ALateReleaseAndAMoveAreNotHeldForTheTapTime) {
  FreshMachine m;
  m.host.Press(Button::Left).Wait(200).Release(Button::Left).Move(9, 9).Wait(1000);
  ASSERT_EQ(Read(m.machine).buttons, 1);
  while (Read(m.machine).buttons != 0) {
  }
  EXPECT_EQ(m.host.NowMs(), 200u);
  EXPECT_EQ(ReadsSeeing(m.machine, Reading{0, 320, 240}, 63), InputQueue::kSettleReads - 1);
  EXPECT_EQ(Read(m.machine), (Reading{0, 9, 9}));
}

// Settled with nothing pending, a read waits for input with no timeout: the
// scripted host fails such a wait at once when its script has run out.
// While a tap is held back the wait is timed and ends by itself.
TEST(InputQueue, OnlyAHeldTapGivesTheWaitATimeout) {
  FreshMachine m;
  m.host.Press(Button::Left).Release(Button::Left);
  for (int i = 0; i < 1000 && Read(m.machine).buttons != 0; ++i) {
  }
  ASSERT_EQ(Read(m.machine).buttons, 0) << "the release came after a timed wait";
  EXPECT_THROW(
      {
        for (int i = 0; i < 1000; ++i) Read(m.machine);
      },
      platform::ScriptExhausted);
}

TEST(InputQueue, AStillProgramIsShownOnceThenWaits) {
  FreshMachine m;
  m.host.Wait(100);
  while (m.host.NowMs() < 50) Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 1u) << "the cleared screen, once";
  m.graphics.PutPixel(1, 1, 4);
  while (m.host.NowMs() < 99) Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 2u);
}

TEST(InputQueue, PointerChangesArePresentedOnlyWhileVisible) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.Reset();
  m.host.Move(10, 10).Wait(100).Move(20, 20).Wait(100).Move(30, 30).Wait(100);
  while (m.host.NowMs() < 50) Read(m.machine);
  uint32_t frames = m.host.FramesPresented();
  EXPECT_FALSE(m.host.LastPointer().visible);
  while (mouse.X() != 20) Read(m.machine);
  while (m.host.NowMs() < 150) Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames) << "a hidden pointer moved";
  mouse.Show();
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames + 1);
  EXPECT_TRUE(m.host.LastPointer().visible);
  while (mouse.X() != 30) Read(m.machine);
  while (m.host.NowMs() < 250) Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames + 2);
  EXPECT_EQ(m.host.LastPointer().x, 30);
  EXPECT_EQ(m.host.LastPointer().y, 30);
}

// A loop that draws on every pass never sleeps, and is shown once a frame.
TEST(InputQueue, ADrawingLoopIsPresentedAtMostOncePerFrame) {
  FreshMachine m;
  for (int16_t i = 0; i < 40; ++i) {
    m.graphics.PutPixel(i, 0, static_cast<uint8_t>(1 + i % 15));
    Read(m.machine);
    m.host.SleepMs(2);
  }
  EXPECT_EQ(m.host.FramesPresented(), 5u);  // at 0, 16, 32, 48 and 64 of 80 ms of changes
}

TEST(InputQueue, WaitingForAKeyShowsTheScreenFirst) {
  FreshMachine m;
  m.graphics.PutPixel(1, 1, 4);
  m.host.Wait(5).Key('k');
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'k');
  EXPECT_EQ(m.host.FramesPresented(), 1u);
}

// Input belongs to the screen: before graphics start a read answers at once
// with what the driver holds, whatever the host has, and nothing is shown.
TEST(InputQueue, WithoutAScreenTheHostIsNeitherPolledNorWaitedFor) {
  FreshMachine m(false);
  m.host.Move(5, 5).Key('k').Wait(300);
  EXPECT_EQ(ReadsSeeing(m.machine, Reading{0, 320, 240}, 1000), 1000u);
  EXPECT_FALSE(m.machine.keyboard().KeyPressed());
  EXPECT_THROW(m.machine.keyboard().ReadKey(), std::logic_error) << "no key can come";
  EXPECT_EQ(m.host.FramesPresented(), 0u);
  EXPECT_EQ(m.host.NowMs(), 0u);

  m.graphics.InitGraph(platform::kDetect, "");
  EXPECT_EQ(Read(m.machine), (Reading{0, 5, 5})) << "the script was kept for the screen";
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'k');
}

}  // namespace
