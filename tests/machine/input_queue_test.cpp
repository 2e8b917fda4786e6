#include "machine/input_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "machine/program_end.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;
using platform::InputQueue;

struct Reading {
  uint16_t buttons, x, y;
  bool operator==(const Reading& o) const { return buttons == o.buttons && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "{" << r.buttons << ", " << r.x << ", " << r.y << "}";
}

Reading Read(platform::Machine& machine) {
  Reading r{};
  machine.mouse().Read(r.buttons, r.x, r.y);
  return r;
}

// One pass of a loop that tests the mouse three times, as the program's
// loops do; the readings must all agree.
Reading Pass(platform::Machine& machine) {
  const Reading first = Read(machine);
  EXPECT_EQ(Read(machine), first) << "every test of a pass sees the same mouse";
  EXPECT_EQ(Read(machine), first);
  machine.input().EndPass();
  return first;
}

// The readings of passes, each change once, until the script has run out.
std::vector<Reading> Changes(platform::Machine& machine) {
  std::vector<Reading> seen;
  try {
    for (;;) {
      const Reading r = Pass(machine);
      if (seen.empty() || !(seen.back() == r)) seen.push_back(r);
    }
  } catch (const platform::ScriptExhausted&) {
  }
  return seen;
}

// The user asked to end: the input that arrived before the close is never
// acted on, and a host need only report the close in its place.
TEST(InputQueue, ClosingTheWindowEndsTheProgramBeforeTheInputAheadOfIt) {
  FreshMachine m;
  m.host.Wait(5).Move(1, 1).Press(Button::Left).Key('k').Close();
  try {
    for (int i = 0; i < 1000; ++i) Pass(m.machine);
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
  EXPECT_EQ(Read(m.machine), (Reading{0, 320, 240})) << "neither the move nor the press was applied";
  EXPECT_FALSE(m.machine.keyboard().KeyPressed());
}

// Changes with no time between, each seen for exactly one whole pass: a
// tap acts once, and the pass after a release sees it. (A drag, whose
// moves between press and release each get a pass, is the driver's test.)
TEST(InputQueue, EachChangeStandsForOneWholePass) {
  struct Case {
    const char* what;
    std::function<void(platform::ScriptedHost&)> script;
    std::vector<Reading> passes;
  };
  const Case cases[] = {
      {"moves",
       [](platform::ScriptedHost& h) { h.Move(1, 1).Move(2, 2).Move(3, 3); },
       {{0, 1, 1}, {0, 2, 2}, {0, 3, 3}}},
      {"a tap",
       [](platform::ScriptedHost& h) { h.Move(5, 5).Press(Button::Left).Release(Button::Left); },
       {{0, 5, 5}, {1, 5, 5}, {0, 5, 5}}},
      {"a tap as a window gives it, a motion before each change",
       [](platform::ScriptedHost& h) { h.Move(5, 5).Press(Button::Left).Move(5, 5).Release(Button::Left); },
       {{0, 5, 5}, {1, 5, 5}, {0, 5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine m;
    c.script(m.host);
    m.host.Wait(1000);
    std::vector<Reading> seen;
    for (size_t i = 0; i < c.passes.size(); ++i) seen.push_back(Pass(m.machine));
    EXPECT_EQ(seen, c.passes);
  }
}

// However long a pass takes, a change waits for it to end, and no longer.
TEST(InputQueue, AChangeWaitsForThePassUnderWayAndNoLonger) {
  FreshMachine m;
  m.host.Move(5, 5).Press(Button::Left).Wait(30).Release(Button::Left).Wait(1000);
  EXPECT_EQ(Pass(m.machine), (Reading{0, 5, 5}));
  while (Pass(m.machine).buttons == 0) {
  }
  ASSERT_EQ(Read(m.machine).buttons, 1);
  m.host.SleepMs(200);  // a pass with a long pause, past the release
  EXPECT_EQ(Read(m.machine).buttons, 1) << "the pass under way still sees the press";
  m.machine.input().EndPass();
  EXPECT_EQ(Pass(m.machine).buttons, 0) << "the next pass sees the release";
}

// Button changes of different buttons that come together are applied
// together, whatever the window puts between them; a change of a button
// already changed, or one that comes later, is a change of its own.
TEST(InputQueue, ButtonChangesThatComeTogetherAreSeenTogether) {
  struct Case {
    const char* what;
    std::function<void(platform::ScriptedHost&)> script;
    std::vector<uint16_t> buttons;
  };
  const Case cases[] = {
      {"both at once",
       [](platform::ScriptedHost& h) {
         h.Press(Button::Left).Press(Button::Right).Wait(50).Release(Button::Right).Release(Button::Left);
       },
       {0, 3, 0}},
      {"both as a window gives them",
       [](platform::ScriptedHost& h) {
         h.Move(9, 9).Press(Button::Left).Move(9, 9).Press(Button::Right).Wait(50);
         h.Move(9, 9).Release(Button::Left).Move(9, 9).Release(Button::Right);
       },
       {0, 3, 0}},
      {"3 ms apart", [](platform::ScriptedHost& h) {
         h.Press(Button::Left).Wait(3).Press(Button::Right).Wait(50);
         h.Release(Button::Left).Wait(3).Release(Button::Right);
       },
       {0, 3, 0}},
      {"a tap of both",
       [](platform::ScriptedHost& h) {
         h.Press(Button::Left).Press(Button::Right).Release(Button::Left).Release(Button::Right);
       },
       {3, 0}},
      {"all three", [](platform::ScriptedHost& h) {
         h.Press(Button::Left).Press(Button::Middle).Press(Button::Right).Wait(50).Release(Button::Middle);
       },
       {0, 7, 3}},
      {"30 ms apart", [](platform::ScriptedHost& h) {
         h.Press(Button::Left).Wait(30).Press(Button::Right).Wait(50);
         h.Release(Button::Right).Wait(30).Release(Button::Left);
       },
       {0, 1, 3, 1, 0}},
      {"a left tap, then the right", [](platform::ScriptedHost& h) {
         h.Press(Button::Left).Release(Button::Left).Press(Button::Right);
       },
       {1, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine m;
    c.script(m.host);
    std::vector<uint16_t> seen;
    for (const Reading& r : Changes(m.machine)) seen.push_back(r.buttons);
    EXPECT_EQ(seen, c.buttons);
  }
}

// A press waits a moment for a partner, a release with no other button
// down does not wait at all.
TEST(InputQueue, OnlyAChangeThatMayHaveAPartnerWaitsForIt) {
  FreshMachine m;
  m.host.Press(Button::Left).Wait(100).Release(Button::Left).Wait(1000);
  while (Pass(m.machine).buttons == 0) {
  }
  // The script's clock moves a millisecond for each wait.
  EXPECT_GE(m.ElapsedMs(), InputQueue::kTogetherMs) << "the press, once its partner could have come";
  EXPECT_LE(m.ElapsedMs(), InputQueue::kTogetherMs + 2);
  while (Pass(m.machine).buttons != 0) {
  }
  EXPECT_EQ(m.ElapsedMs(), 100u) << "the release, at once";
}

// A lone press waits for its partner only while that costs no refresh: in
// a window until a frame may be presented, on a host told of the display's
// refreshes until the next one; kTogetherMs at most. A release with the
// other button still down waits kTogetherMs wherever it comes.
TEST(InputQueue, APressWaitsForItsPartnerNoLongerThanTheNextRefresh) {
  struct Case {
    const char* what;
    uint32_t refreshEvery;  // 0: the host is told of no refresh
    bool frameJustShown;    // the screen changed 5 ms before the press
    uint32_t pressAt;
    uint32_t appliedAt;
  };
  const Case cases[] = {
      {"at rest, where a frame may go out at once", 0, false, 100, 100},
      {"5 ms after a frame was shown", 0, true, 100, 100 + InputQueue::kTogetherMs},
      {"told of refreshes, 4 ms before the next", 16, false, 108, 112},
      {"told of refreshes, long before the next", 16, false, 98, 98 + InputQueue::kTogetherMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine m;
    m.host.RefreshEvery(c.refreshEvery).Wait(c.pressAt - 5);
    if (c.frameJustShown) m.host.Check([&] { m.graphics.PutPixel(0, 0, 1); });
    m.host.Wait(5).Press(Button::Left).Wait(100).Release(Button::Left).Wait(1000);
    while (Pass(m.machine).buttons == 0) {
    }
    // The script's clock moves a millisecond for each wait.
    EXPECT_GE(m.ElapsedMs(), c.appliedAt);
    EXPECT_LE(m.ElapsedMs(), c.appliedAt + 2);
  }
  FreshMachine m;
  m.host.Press(Button::Left).Press(Button::Right).Wait(100).Release(Button::Left).Wait(1000);
  while (Pass(m.machine).buttons != 3) {
  }
  while (Pass(m.machine).buttons == 3) {
  }
  EXPECT_GE(m.ElapsedMs(), 100 + InputQueue::kTogetherMs) << "the release, once its partner could have come";
  EXPECT_LE(m.ElapsedMs(), 100 + InputQueue::kTogetherMs + 2);
}

// Settled (a pass that applied nothing and drew nothing) with nothing
// pending, a read waits with no timeout: the scripted host fails such a
// wait at once when its script has run out. A pass that draws runs on; a
// pass that asks to be woken waits only until then.
TEST(InputQueue, OnlyASettledPassWaitsAndAWakeUpEndsTheWait) {
  {
    FreshMachine m;
    m.host.Move(5, 5);
    EXPECT_THROW(
        {
          for (int i = 0; i < 1000; ++i) Pass(m.machine);
        },
        platform::ScriptExhausted);
  }
  {
    FreshMachine m;
    for (int i = 0; i < 1000; ++i) {
      m.graphics.PutPixel(0, 0, static_cast<uint8_t>(1 + i % 2));
      Pass(m.machine);
    }
    EXPECT_EQ(m.ElapsedMs(), 0u) << "a drawing loop never waits";
  }
  {
    FreshMachine m;
    while (m.ElapsedMs() < 500) {
      m.machine.input().WakeAt(m.startMs + 500);
      Pass(m.machine);
    }
    EXPECT_EQ(m.ElapsedMs(), 500u) << "woken on time";
  }
}

// A loop that never ends its passes could never see a change: it is
// stopped rather than left to spin.
TEST(InputQueue, ALoopThatNeverEndsItsPassesIsRefused) {
  FreshMachine m;
  m.host.Move(5, 5).Move(6, 6);
  for (uint32_t i = 0; i < InputQueue::kMostReadsInPass; ++i) Read(m.machine);
  EXPECT_THROW(Read(m.machine), std::logic_error);
}

// Keys reach the keyboard in their order with the mouse changes: one typed
// after a click waits until the click has been seen.
TEST(InputQueue, KeysKeepTheirPlaceAmongMouseChanges) {
  FreshMachine m;
  m.host.Key('a').Move(5, 5).Key('b').Wait(1000);
  Pass(m.machine);
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'a');
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'b') << "waiting for a key applies what comes before it";
  EXPECT_EQ(m.machine.mouse().X(), 5);
}

TEST(InputQueue, AStillProgramIsShownOnceThenWaits) {
  FreshMachine m;
  m.host.Wait(100);
  while (m.ElapsedMs() < 50) Pass(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 1u) << "the cleared screen, once";
  m.graphics.PutPixel(1, 1, 4);
  while (m.ElapsedMs() < 99) Pass(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 2u);
}

TEST(InputQueue, PointerChangesArePresentedOnlyWhileVisible) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.Reset();
  m.host.Move(10, 10).Wait(100).Move(20, 20).Wait(100).Move(30, 30).Wait(100);
  while (m.ElapsedMs() < 50) Pass(m.machine);
  uint32_t frames = m.host.FramesPresented();
  EXPECT_FALSE(m.host.LastPointer().visible);
  while (mouse.X() != 20) Pass(m.machine);
  while (m.ElapsedMs() < 150) Pass(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames) << "a hidden pointer moved";
  mouse.Show();
  Pass(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames + 1);
  EXPECT_TRUE(m.host.LastPointer().visible);
  while (mouse.X() != 30) Pass(m.machine);
  while (m.ElapsedMs() < 250) Pass(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames + 2);
  EXPECT_EQ(m.host.LastPointer().x, 30);
  EXPECT_EQ(m.host.LastPointer().y, 30);
}

// A loop that draws on every pass never sleeps, and is shown once a frame.
TEST(InputQueue, ADrawingLoopIsPresentedAtMostOncePerFrame) {
  FreshMachine m;
  for (int16_t i = 0; i < 40; ++i) {
    m.graphics.PutPixel(i, 0, static_cast<uint8_t>(1 + i % 15));
    Pass(m.machine);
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
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(Pass(m.machine), (Reading{0, 320, 240}));
  EXPECT_FALSE(m.machine.keyboard().KeyPressed());
  EXPECT_THROW(m.machine.keyboard().ReadKey(), std::logic_error) << "no key can come";
  EXPECT_EQ(m.host.FramesPresented(), 0u);
  EXPECT_EQ(m.ElapsedMs(), 0u);

  m.graphics.InitGraph(platform::kDetect, "");
  EXPECT_EQ(Read(m.machine), (Reading{0, 5, 5})) << "the script was kept for the screen";
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'k');
}

}  // namespace
