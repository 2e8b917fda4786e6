#include "machine/machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "machine/program_end.h"
#include "support/fresh_machine.h"

namespace {

using Tones = std::vector<std::pair<uint32_t, uint16_t>>;

TEST(Machine, SoundIsSilentAt18HertzAndBelow) {
  FreshMachine m;
  m.machine.Sound(18);
  EXPECT_EQ(m.machine.SoundingFrequency(), 0);
  m.machine.Sound(19);
  EXPECT_EQ(m.machine.SoundingFrequency(), 19);
  m.machine.Delay(50);
  m.machine.Sound(440);
  m.machine.Sound(0);
  m.machine.Sound(1000);
  m.machine.NoSound();
  EXPECT_EQ(m.machine.SoundingFrequency(), 0);
  const uint32_t t = m.startMs;
  EXPECT_EQ(m.host.Tones(), (Tones{{t, 19}, {t + 50, 440}, {t + 50, 0}, {t + 50, 1000}, {t + 50, 0}}));
}

TEST(Machine, DelayShowsTheScreenThenPassesVirtualTime) {
  FreshMachine m;
  const uint32_t before = m.host.FramesPresented();
  m.graphics.PutPixel(0, 0, 1);
  m.machine.Delay(75);
  EXPECT_EQ(m.host.FramesPresented(), before + 1);
  EXPECT_EQ(m.ElapsedMs(), 75u);
  m.machine.Delay(10);
  EXPECT_EQ(m.host.FramesPresented(), before + 1);
}

TEST(Machine, GoingAwayClosesScreenAndSilencesSpeaker) {
  platform::ScriptedHost host;
  {
    platform::Machine machine(host);
    machine.graphics().InitGraph(platform::kDetect, "");
    machine.Sound(100);
    EXPECT_TRUE(host.ScreenOpen());
  }
  EXPECT_FALSE(host.ScreenOpen());
  EXPECT_EQ(host.Tones().back().second, 0);
}

TEST(Machine, CurrentMachineIsTheOneInUse) {
  {
    FreshMachine m;
    EXPECT_EQ(&platform::CurrentMachine(), &m.machine);
  }
  EXPECT_THROW(platform::CurrentMachine(), std::logic_error);
}

TEST(Machine, HaltPrintsMessageAndEndsWithCode) {
  testing::internal::CaptureStderr();
  int code = -1;
  try {
    platform::Halt("Runtime error 42", 42);
  } catch (const platform::ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Runtime error 42\n");
  EXPECT_EQ(code, 42);
}

}  // namespace
