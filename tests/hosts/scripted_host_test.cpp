#include "hosts/scripted_host.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/program_end.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;
using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// One batch: what has arrived together.
std::vector<InputEvent> PollAll(platform::ScriptedHost& host) {
  std::vector<InputEvent> events;
  InputEvent event;
  while (host.PollInput(event)) events.push_back(event);
  return events;
}

TEST(ScriptedHost, StepsArriveInOrderAsEvents) {
  platform::ScriptedHost host;
  host.Move(5, 6).Press(Button::Right).Release(Button::Middle).Key(0, 79).Type("ok").Wait(1).Close();
  std::vector<InputEvent> events = PollAll(host);
  ASSERT_EQ(events.size(), 6u) << "all before the wait";
  while (events.size() < 7 && !host.ScriptDone()) {
    for (const InputEvent& e : PollAll(host)) events.push_back(e);
  }
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].kind, Kind::Motion);
  EXPECT_EQ(events[0].x, 5);
  EXPECT_EQ(events[0].y, 6);
  EXPECT_EQ(events[1].kind, Kind::ButtonDown);
  EXPECT_EQ(events[1].button, 1);
  EXPECT_EQ(events[2].kind, Kind::ButtonUp);
  EXPECT_EQ(events[2].button, 2);
  EXPECT_EQ(events[3].kind, Kind::Key);
  EXPECT_EQ(events[3].character, 0);
  EXPECT_EQ(events[3].scanCode, 79);
  EXPECT_EQ(events[4].character, 'o');
  EXPECT_EQ(events[5].character, 'k');
  EXPECT_EQ(events[6].kind, Kind::Close);
  EXPECT_TRUE(host.ScriptDone());
}

// A close comes in its place, as any input: overtaking what came before
// it is the machine's to do.
TEST(ScriptedHost, ACloseComesInItsPlace) {
  platform::ScriptedHost host;
  host.Move(1, 1).Press(Button::Left).Close().Wait(5).Move(2, 2);
  std::vector<InputEvent> events = PollAll(host);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].kind, Kind::Close);
  std::vector<InputEvent> later;
  while (!host.ScriptDone()) {
    for (const InputEvent& e : PollAll(host)) later.push_back(e);
  }
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].x, 2);
}

// A check runs only once the program has taken the batch before it and
// polled again, so it sees what the program made of that batch.
TEST(ScriptedHost, ACheckRunsAtThePollAfterTheBatchBeforeIt) {
  platform::ScriptedHost host;
  int checks = 0;
  host.Key('a').Check([&] { ++checks; }).Key('b');
  ASSERT_EQ(PollAll(host).size(), 1u);
  EXPECT_EQ(checks, 0) << "the batch ended at the check";
  const std::vector<InputEvent> next = PollAll(host);
  EXPECT_EQ(checks, 1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].character, 'b');
}

// The clock wraps within the script's first second, so every longer timing
// of the program is taken across the wrap, as a real host's is after 49
// days, and a comparison that is not wrap-safe fails its test.
TEST(ScriptedHost, TheClockWrapsWithinTheFirstSecond) {
  platform::ScriptedHost host;
  const uint32_t start = host.NowMs();
  host.SleepMs(1000);
  EXPECT_LT(host.NowMs(), start) << "past the wrap";
  EXPECT_EQ(host.NowMs() - start, 1000u);
}

TEST(ScriptedHost, WaitHoldsBackLaterStepsFromWhenItIsReached) {
  platform::ScriptedHost host;
  const uint32_t start = host.NowMs();
  host.Click(7, 8, Button::Left, 30);
  host.SleepMs(100);  // time before the wait is reached does not count
  EXPECT_EQ(PollAll(host).size(), 2u);  // move, press; the poll that ended the batch cost nothing
  host.SleepMs(27);
  EXPECT_TRUE(PollAll(host).empty());
  EXPECT_EQ(host.NowMs() - start, 128u) << "a millisecond for the poll";
  EXPECT_TRUE(PollAll(host).empty());  // 129 ms
  std::vector<InputEvent> events = PollAll(host);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::ButtonUp);
  EXPECT_EQ(events[0].button, 0);
}

TEST(ScriptedHost, WaitingForInputCreepsTowardsTheWaitThenRunsOut) {
  platform::ScriptedHost host;
  const uint32_t start = host.NowMs();
  host.Wait(3);
  for (int i = 0; i < 3; ++i) host.WaitInput(10);
  EXPECT_EQ(host.NowMs() - start, 3u);  // a millisecond a call, up to the wait's end
  EXPECT_TRUE(PollAll(host).empty());
  EXPECT_TRUE(host.ScriptDone());
  host.WaitInput(10);
  EXPECT_EQ(host.NowMs() - start, 13u) << "a timed wait passes its time";
  EXPECT_THROW(host.WaitInput(platform::Host::kNoTimeout), platform::ScriptExhausted);
}

TEST(ScriptedHost, ProgramWaitingAfterTheScriptFailsAtOnce) {
  FreshMachine m;
  m.host.Click(10, 10);
  uint16_t buttons, x, y;
  EXPECT_THROW(
      {
        for (int i = 0; i < 100000; ++i) {
          m.machine.mouse().Read(buttons, x, y);
          m.machine.input().EndPass();
        }
      },
      platform::ScriptExhausted);
  EXPECT_TRUE(m.host.ScriptDone());
  EXPECT_EQ(buttons, 0) << "the release was read first";
  EXPECT_LT(m.ElapsedMs(), 100u) << "the hold cost virtual time only";
}

TEST(ScriptedHost, ScreenOpensOnlyWithDisplay) {
  platform::ScriptedHost shown;
  platform::ScriptedHost headless(false);
  EXPECT_TRUE(shown.OpenScreen());
  EXPECT_TRUE(shown.ScreenOpen());
  shown.CloseScreen();
  EXPECT_FALSE(shown.ScreenOpen());
  EXPECT_FALSE(headless.OpenScreen());
  EXPECT_FALSE(headless.ScreenOpen());
}

}  // namespace
