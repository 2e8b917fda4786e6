/*
 * Tests what a mouse read or a key wait does besides returning input: it takes scripted events,
 * presents the screen and lets time pass. Events are queued on the host, Read drives the machine,
 * and the host's frame count and clock show the result. Frame counts are exact, so an added read
 * or drawing call can change them.
 */
#include "platform/input_queue.h"

#include <gtest/gtest.h>

#include "platform/program_end.h"
#include "support/fresh_machine.h"

namespace {

using platform::Button;

// The values are dropped; the tests want the read's effect on the event queue, the screen and the
// clock.
void Read(platform::Machine& machine) {
  uint16_t buttons, x, y;
  machine.mouse().Read(buttons, x, y);
}

TEST(InputQueue, ClosingTheWindowEndsTheProgramWithCodeZero) {
  FreshMachine m;
  m.host.Move(1, 1).Close();
  try {
    Read(m.machine);
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
}

TEST(InputQueue, IdleReadPresentsChangesThenWaitsBriefly) {
  FreshMachine m;
  m.host.Wait(100);
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 1u);  // the cleared screen
  // An idle read waits 1 ms, so a program polling in a loop does not spin.
  EXPECT_EQ(m.host.NowMs(), 1u);
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 1u);  // nothing changed
  EXPECT_EQ(m.host.NowMs(), 2u);
  m.graphics.PutPixel(1, 1, 4);
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 2u);
}

TEST(InputQueue, PointerChangesArePresentedOnlyWhileVisible) {
  FreshMachine m;
  platform::MouseDriver& mouse = m.machine.mouse();
  mouse.Reset();
  m.host.Move(10, 10).Wait(5).Move(20, 20).Wait(5).Move(30, 30).Wait(5);
  Read(m.machine);  // the move
  Read(m.machine);  // idle: the cleared screen
  uint32_t frames = m.host.FramesPresented();
  EXPECT_FALSE(m.host.LastPointer().visible);
  while (mouse.X() != 20) Read(m.machine);
  // The loop ends with the read that took the move. This further one is idle, which is when a
  // change would be presented.
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames);  // a hidden pointer moved
  mouse.Show();
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames + 1);
  EXPECT_TRUE(m.host.LastPointer().visible);
  while (mouse.X() != 30) Read(m.machine);
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), frames + 2);
  EXPECT_EQ(m.host.LastPointer().x, 30);
  EXPECT_EQ(m.host.LastPointer().y, 30);
}

TEST(InputQueue, BusyReadsPresentAtMostOncePerFrame) {
  FreshMachine m;
  // These 40 events keep all 40 reads below busy, so none of them presents for being idle.
  for (int i = 0; i < 20; ++i) m.host.Press(Button::Left).Release(Button::Left);  // one per read
  for (int16_t i = 0; i < 40; ++i) {
    // The colour runs from 1 to 15 and never is the background's 0, so each pass really changes
    // the screen.
    m.graphics.PutPixel(i, 0, static_cast<uint8_t>(1 + i % 15));
    Read(m.machine);
    m.host.SleepMs(2);
  }
  EXPECT_EQ(m.host.FramesPresented(), 4u);  // 80 ms of changes every 2 ms
}

TEST(InputQueue, WaitingForAKeyShowsTheScreenFirst) {
  FreshMachine m;
  m.graphics.PutPixel(1, 1, 4);
  m.host.Wait(5).Key('k');
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'k');
  EXPECT_EQ(m.host.FramesPresented(), 1u);
}

TEST(InputQueue, NothingIsPresentedWithoutGraphics) {
  FreshMachine m(false);
  m.host.Wait(3);
  Read(m.machine);
  Read(m.machine);
  EXPECT_EQ(m.host.FramesPresented(), 0u);
}

}  // namespace
