#include "hosts/browser_event_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using platform::BrowserEventMap;
using platform::InputEvent;
using Kind = InputEvent::Kind;
using Pointer = BrowserEventMap::Pointer;

// The canvas at its own size, 100 pixels from the page's corner.
constexpr platform::CanvasRect kCanvas{100, 100, 640, 480};

std::deque<InputEvent> Mouse(BrowserEventMap& map, Pointer kind, int button, double x, double y) {
  std::deque<InputEvent> out;
  map.Mouse(kind, button, x, y, kCanvas, out);
  return out;
}

// Over the page beside the canvas the pointer counts only while a button
// pressed on the canvas is held, and then stops at the canvas's edge.
TEST(BrowserEventMap, ThePageBesideTheCanvasCountsOnlyDuringADragThatStartedOnIt) {
  BrowserEventMap map;
  EXPECT_TRUE(Mouse(map, Pointer::Move, 0, 50, 50).empty());
  EXPECT_TRUE(Mouse(map, Pointer::Up, 0, 150, 150).empty()) << "a release of a press made elsewhere";
  ASSERT_EQ(Mouse(map, Pointer::Down, 0, 110, 120).size(), 2u);
  EXPECT_TRUE(Mouse(map, Pointer::Down, 0, 110, 120).empty()) << "the button is down already";
  const auto beyond = Mouse(map, Pointer::Move, 0, 2000, 20);
  ASSERT_EQ(beyond.size(), 1u);
  EXPECT_EQ(beyond[0].x, 639);
  EXPECT_EQ(beyond[0].y, 0);
  const auto up = Mouse(map, Pointer::Up, 0, 20, 900);
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0].x, 0);
  EXPECT_EQ(up[0].y, 479);
  EXPECT_EQ(up[1].kind, Kind::ButtonUp);
  EXPECT_TRUE(Mouse(map, Pointer::Move, 0, 2000, 20).empty()) << "the drag is over";

  ASSERT_EQ(Mouse(map, Pointer::Down, 2, 110, 120).size(), 2u);
  map.Reset();
  EXPECT_TRUE(Mouse(map, Pointer::Up, 2, 110, 120).empty()) << "the canvas went meanwhile";
  EXPECT_TRUE(Mouse(map, Pointer::Down, 3, 110, 120).empty()) << "the back button is none of the machine's";
}

// A middle press is kept from the page, which would scroll; any other
// press and every move and release are the page's too, so the canvas takes
// the focus.
TEST(BrowserEventMap, OnlyAMiddlePressIsKeptFromThePage) {
  BrowserEventMap map;
  std::deque<InputEvent> out;
  EXPECT_TRUE(map.Mouse(Pointer::Down, 1, 110, 120, kCanvas, out));
  EXPECT_FALSE(map.Mouse(Pointer::Up, 1, 110, 120, kCanvas, out));
  EXPECT_FALSE(map.Mouse(Pointer::Down, 0, 110, 120, kCanvas, out));
  EXPECT_FALSE(map.Mouse(Pointer::Move, 0, 120, 120, kCanvas, out));
  EXPECT_FALSE(map.Mouse(Pointer::Down, 2, 110, 120, kCanvas, out));
}

// A finger presses the button the page's switch names as it touches, and
// releases that one whatever the switch says meanwhile.
TEST(BrowserEventMap, AFingerIsTheButtonTheSwitchNamedWhenItTouched) {
  BrowserEventMap map;
  std::deque<InputEvent> out;
  map.Touch(Pointer::Down, 7, 1, 110.5, 120.5, kCanvas, out);
  map.Touch(Pointer::Move, 7, 0, 120.5, 130.5, kCanvas, out);
  map.Touch(Pointer::Up, 7, 0, 120.5, 130.5, kCanvas, out);
  map.Touch(Pointer::Down, 8, 0, 120.5, 130.5, kCanvas, out);
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].x, 10);
  EXPECT_EQ(out[1].kind, Kind::ButtonDown);
  EXPECT_EQ(out[1].button, 1);
  EXPECT_EQ(out[2].x, 20);
  EXPECT_EQ(out[2].y, 30);
  EXPECT_EQ(out[4].kind, Kind::ButtonUp);
  EXPECT_EQ(out[4].button, 1);
  EXPECT_EQ(out[6].button, 0) << "the next touch takes the switch as it is then";
}

// A second finger while the first holds moves, presses and releases
// nothing; once the first lifts, the next finger to touch is the pointer,
// not the one that stayed down.
TEST(BrowserEventMap, OnlyTheFirstFingerIsThePointer) {
  BrowserEventMap map;
  std::deque<InputEvent> out;
  map.Touch(Pointer::Down, 1, 0, 110.5, 120.5, kCanvas, out);
  ASSERT_EQ(out.size(), 2u);
  out.clear();
  map.Touch(Pointer::Down, 2, 0, 300.5, 300.5, kCanvas, out);
  map.Touch(Pointer::Move, 2, 0, 310.5, 310.5, kCanvas, out);
  map.Touch(Pointer::Up, 2, 0, 310.5, 310.5, kCanvas, out);
  EXPECT_TRUE(out.empty()) << "the second finger reached the machine";
  map.Touch(Pointer::Down, 3, 0, 400.5, 400.5, kCanvas, out);
  map.Touch(Pointer::Move, 1, 0, 115.5, 125.5, kCanvas, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Motion);
  EXPECT_EQ(out[0].x, 15);
  map.Touch(Pointer::Up, 1, 0, 115.5, 125.5, kCanvas, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].kind, Kind::ButtonUp);
  out.clear();
  map.Touch(Pointer::Move, 3, 0, 410.5, 410.5, kCanvas, out);
  map.Touch(Pointer::Up, 3, 0, 410.5, 410.5, kCanvas, out);
  EXPECT_TRUE(out.empty()) << "a finger that touched while another was the pointer";
  map.Touch(Pointer::Down, 4, 0, 130.5, 140.5, kCanvas, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].x, 30);
  EXPECT_EQ(out[1].kind, Kind::ButtonDown);
}

// Whether the page keeps the key from the browser, and what the machine
// gets.
TEST(BrowserEventMap, KeysTheMachineTakesAreKeptFromThePage) {
  struct Case {
    platform::PageKey key;
    bool taken;
    size_t events;
    const char* what;
  };
  const Case cases[] = {
      {{"ArrowLeft", "ArrowLeft"}, true, 1, "the arrows do not scroll the page"},
      {{"a", "KeyA"}, true, 1, "a character"},
      {{"@", "KeyQ", true, false, true}, true, 1, "AltGr types its character"},
      {{"\xC3\xB8", "KeyO", false, false, true}, true, 1, "Option types its character"},
      {{"z", "KeyZ", true}, false, 1, "Ctrl+Z: a shortcut, and the browser's too"},
      {{"z", "KeyZ", false, false, false, true}, false, 1, "the command key as Ctrl"},
      {{"\xD1\x8F", "KeyZ", true}, false, 1, "Ctrl with a letter of another script: its place"},
      {{"ArrowLeft", "ArrowLeft", false, false, true}, false, 0, "Alt+Left goes back"},
      {{"d", "KeyD", false, false, true}, false, 0, "an Alt shortcut"},
      {{"Tab", "Tab"}, false, 0, "Tab moves the focus on"},
      {{"F1", "F1"}, false, 0, "the function keys"},
      {{"Shift", "ShiftLeft", false, true}, false, 0, "a key alone"},
  };
  for (const Case& c : cases) {
    BrowserEventMap map;
    std::deque<InputEvent> out;
    EXPECT_EQ(map.Key(c.key, out), c.taken) << c.what;
    EXPECT_EQ(out.size(), c.events) << c.what;
  }
  BrowserEventMap map;
  std::deque<InputEvent> out;
  map.Key({"\xD1\x8F", "KeyZ", true}, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Shortcut);
  EXPECT_EQ(out[0].key, 'Z');
}

// The program's own shortcuts are kept from the browser (Ctrl+R turns the
// tile, it does not reload the page); every other stays the browser's too.
TEST(BrowserEventMap, TheProgramsShortcutsAreKeptFromTheBrowser) {
  BrowserEventMap map({{'R', false}, {'R', true}, {platform::kShortcutLeft, false}});
  const struct {
    platform::PageKey key;
    bool taken;
    const char* what;
  } cases[] = {
      {{"r", "KeyR", true}, true, "Ctrl+R"},
      {{"R", "KeyR", true, true}, true, "Ctrl+Shift+R"},
      {{"r", "KeyR", false, false, false, true}, true, "Cmd+R"},
      {{"ArrowLeft", "ArrowLeft", true}, true, "Ctrl+Left"},
      {{"ArrowLeft", "ArrowLeft", true, true}, false, "Ctrl+Shift+Left: no key of the program's"},
      {{"f", "KeyF", true}, false, "Ctrl+F finds in the page"},
      {{"t", "KeyT", true}, false, "Ctrl+T"},
  };
  for (const auto& c : cases) {
    std::deque<InputEvent> out;
    EXPECT_EQ(map.Key(c.key, out), c.taken) << c.what;
    ASSERT_EQ(out.size(), 1u) << c.what;
    EXPECT_EQ(out[0].kind, Kind::Shortcut) << c.what;
  }
}

// What the machine gets, written short: a typed character as itself, a
// Backspace as '<', Enter as '|', a shortcut as '^' and its letter.
std::string Typed(const std::deque<InputEvent>& events) {
  std::string text;
  for (const InputEvent& e : events) {
    if (e.kind == Kind::Shortcut) {
      text += '^';
      text += static_cast<char>(e.key);
    } else if (e.kind == Kind::Key) {
      text += e.character == 8 ? '<' : e.character == 13 ? '|' : static_cast<char>(e.character);
    }
  }
  return text;
}

// A phone's keyboard changes the field's text a word at a time; the machine
// gets the keys that make the same change.
TEST(BrowserEventMap, TheFieldsChangesReachTheMachineAsTheKeysThatMakeThem) {
  struct Case {
    std::vector<const char*> texts;  // what the field holds in turn, after its mark
    const char* typed;
    const char* what;
  };
  const Case cases[] = {
      {{"r", "ro", "ros", "rosd", "road"}, "rosd<<ad", "a composed word, corrected as it is composed"},
      {{"teh", "the "}, "teh<<he ", "a word replaced by its correction"},
      {{"a\xE2\x82\xAC", "a"}, "a", "a character the machine never got is taken back without a Backspace"},
      {{"\xC3\xA9", "\xC3\xA8"}, "\xE9<\xE8", "characters alike in their first byte"},
      {{"ab", "xab"}, "ab<<xab", "typed before the end: the machine's text ends as the field's"},
  };
  for (const Case& c : cases) {
    BrowserEventMap map;
    const std::string mark = map.FieldText();
    std::deque<InputEvent> out;
    for (const char* text : c.texts) EXPECT_FALSE(map.FieldChanged((mark + text).c_str(), out)) << c.what;
    EXPECT_EQ(Typed(out), c.typed) << c.what;
  }
}

// The field's mark lets Backspace with nothing typed reach the machine: it
// is deleted, and the field gets it back.
TEST(BrowserEventMap, BackspaceWithNothingTypedDeletesTheFieldsMark) {
  BrowserEventMap map;
  const std::string mark = map.FieldText();
  ASSERT_FALSE(mark.empty());
  std::deque<InputEvent> out;
  EXPECT_FALSE(map.FieldChanged((mark + "a").c_str(), out));
  EXPECT_FALSE(map.FieldChanged(mark.c_str(), out));
  EXPECT_TRUE(map.FieldChanged("", out)) << "the field is to get its mark back";
  EXPECT_EQ(map.FieldText(), mark);
  EXPECT_TRUE(map.FieldChanged("", out));
  EXPECT_EQ(Typed(out), "a<<<");
}

// Keys pressed in the field: what edits it is left to it, a key the machine
// takes ends what was typed.
TEST(BrowserEventMap, KeysInTheFieldLeaveItsEditingToIt) {
  BrowserEventMap map;
  const std::string mark = map.FieldText();
  std::deque<InputEvent> out;
  EXPECT_FALSE(map.FieldChanged((mark + "ab").c_str(), out));
  EXPECT_FALSE(map.FieldKey({"c", "KeyC"}, out)) << "a character is the field's to type";
  EXPECT_FALSE(map.FieldKey({"Backspace", "Backspace"}, out));
  EXPECT_FALSE(map.FieldKey({"Unidentified", ""}, out)) << "a key a phone's keyboard composes with";
  EXPECT_FALSE(map.FieldKey({"z", "KeyZ", true}, out)) << "Ctrl+Z: a shortcut, not taken";
  EXPECT_EQ(map.FieldText(), mark + "ab");
  EXPECT_TRUE(map.FieldKey({"Enter", "Enter"}, out));
  EXPECT_EQ(map.FieldText(), mark) << "Enter ends what was typed";
  EXPECT_FALSE(map.FieldChanged((mark + "d").c_str(), out));
  EXPECT_EQ(Typed(out), "ab^Z|d");
}

}  // namespace
