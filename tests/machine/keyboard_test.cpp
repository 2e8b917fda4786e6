#include "machine/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/program_end.h"
#include "support/fresh_machine.h"

namespace {

TEST(Keyboard, KeyWithoutCharacterGivesZeroThenScanCode) {
  FreshMachine m;
  m.host.Key('a').Key(0, platform::kScanLeft).Key(13).Key(0, platform::kScanDelete);
  platform::Keyboard& keyboard = m.machine.keyboard();
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), platform::kScanLeft);
  EXPECT_EQ(keyboard.ReadKey(), 13);
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), platform::kScanDelete);
}

TEST(Keyboard, ReadKeyWaitsPastMouseInputForAKey) {
  FreshMachine m;
  m.host.Move(3, 4).Click(10, 10).Wait(50).Key('z');
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'z');
  EXPECT_GE(m.ElapsedMs(), 70u);
  EXPECT_EQ(m.machine.mouse().X(), 10);
}

TEST(Keyboard, KeyPressedDoesNotWait) {
  FreshMachine m;
  platform::Keyboard& keyboard = m.machine.keyboard();
  EXPECT_FALSE(keyboard.KeyPressed());  // an empty script does not run out here
  m.host.Key(0, platform::kScanHome);
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_TRUE(keyboard.KeyPressed());  // the scan code still waits
  EXPECT_EQ(keyboard.ReadKey(), platform::kScanHome);
  EXPECT_FALSE(keyboard.KeyPressed());
}

TEST(Keyboard, ShortcutsQueueApartFromTheBiosBuffer) {
  FreshMachine m;
  m.host.Key('a').Ctrl('Z').Key('b').Ctrl('Z', true).Ctrl(platform::kShortcutLeft, true);
  platform::Keyboard& keyboard = m.machine.keyboard();
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKey(), 'b') << "the shortcut between them is no key";
  EXPECT_FALSE(keyboard.KeyPressed()) << "nor for KeyPressed";
  const struct {
    uint8_t key;
    bool shift;
  } expected[] = {{'Z', false}, {'Z', true}, {platform::kShortcutLeft, true}};
  for (const auto& e : expected) {
    platform::Shortcut shortcut;
    ASSERT_TRUE(keyboard.TakeShortcut(shortcut));
    EXPECT_EQ(shortcut.key, e.key);
    EXPECT_EQ(shortcut.shift, e.shift);
  }
  platform::Shortcut none;
  EXPECT_FALSE(keyboard.TakeShortcut(none));
  m.host.Ctrl('Z').Key('c');
  EXPECT_EQ(keyboard.ReadKey(), 'c');
  keyboard.DropShortcuts();
  EXPECT_FALSE(keyboard.TakeShortcut(none));
}

// The BIOS buffer holds 15 keys, a key without a character as one, and
// drops what is typed while it is full; a key read makes room again.
TEST(Keyboard, TheBufferHoldsFifteenKeysAndDropsTheRest) {
  FreshMachine m;
  platform::Keyboard& keyboard = m.machine.keyboard();
  m.host.Type("abcdefghijklmn").Key(0, platform::kScanLeft).Type("xyz");
  ASSERT_TRUE(keyboard.KeyPressed());
  for (const char c : std::string("abcdefghijklmn")) EXPECT_EQ(keyboard.ReadKey(), c);
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), platform::kScanLeft);
  EXPECT_FALSE(keyboard.KeyPressed()) << "x, y and z came while the buffer was full";
  m.host.Key('k');
  EXPECT_EQ(keyboard.ReadKey(), 'k');
}

TEST(Keyboard, ReadKeyAfterScriptRanOutFails) {
  FreshMachine m;
  m.host.Key('x');
  EXPECT_EQ(m.machine.keyboard().ReadKey(), 'x');
  EXPECT_THROW(m.machine.keyboard().ReadKey(), platform::ScriptExhausted);
}

}  // namespace
