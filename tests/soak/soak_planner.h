#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>

#include "mouse/region.h"
#include "hosts/scripted_host.h"

// The modal window on top of the save-under stack, told by where it stands.
enum class OpenWindow { None, SaveName, ErrorBox, FileDialog, Unknown };
OpenWindow TopWindow();
const char* WindowName(OpenWindow window);

// One step of the user's script.
struct SoakStep {
  enum class Kind { Move, Press, Release, Key, Shortcut, Wait };
  Kind kind = Kind::Wait;
  int16_t x = 0;
  int16_t y = 0;
  platform::Button button = platform::Button::Left;
  uint8_t character = 0;
  uint8_t scanCode = 0;
  bool shift = false;  // Shortcut: the letter is in character
  uint32_t ms = 0;
};

// The history keys: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo.
inline bool IsHistoryKey(uint8_t key, bool shift) { return key == 'Z' || (key == 'Y' && !shift); }
inline bool IsUndo(const SoakStep& step) { return step.character == 'Z' && !step.shift; }

// How long the user rests before and after the undo and redo keys: longer
// than a pass of any of the editor's loops, so the action before them has
// been recorded and they have been acted on when the soak looks.
constexpr uint32_t kHistoryKeyRestMs = 25;

// Random user actions, seeded: clicks, drags and keys aimed at what the
// open window offers (the tool buttons, grid, palette, slots and Move
// handles, the middle button; the name field; the Ok button; the dialog's
// entries, arrows, thumbs and close button) and the editor's shortcuts,
// with some aimed at nothing in particular.
class SoakPlanner {
 public:
  explicit SoakPlanner(uint32_t seed) : random_(seed) {}

  // Appends the steps of the next action.
  void Plan(OpenWindow window, std::deque<SoakStep>& steps);
  // Steps towards the bare command loop: out of the window or the mode.
  void PlanWindDown(OpenWindow window, std::deque<SoakStep>& steps);
  // How often each kind of action was planned.
  const std::map<std::string, uint64_t>& Aims() const { return aims_; }

 private:
  void PlanEditor(std::deque<SoakStep>& steps);
  void PlanSaveName(std::deque<SoakStep>& steps);
  void PlanErrorBox(std::deque<SoakStep>& steps);
  void PlanFileDialog(std::deque<SoakStep>& steps);
  bool PlanDirectoryClick(std::deque<SoakStep>& steps);

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  platform::Button AnyButton() { return Chance(0.75) ? platform::Button::Left : platform::Button::Right; }
  // A point inside the region, its outline included now and then.
  void Inside(const Region& r, int16_t& x, int16_t& y);
  // Anywhere on the screen but on the Quit button.
  void Anywhere(int16_t& x, int16_t& y);

  void Aim(const std::string& what) { ++aims_[what]; }
  void Click(std::deque<SoakStep>& steps, int16_t x, int16_t y, platform::Button button);
  void Drag(std::deque<SoakStep>& steps, int16_t x, int16_t y, int dx, int dy, platform::Button button);
  void Key(std::deque<SoakStep>& steps, uint8_t character, uint8_t scanCode = 0);
  // One to three undo and redo keys, with a rest before and after them.
  void HistoryKeys(std::deque<SoakStep>& steps);
  // One to three of any of the editor's shortcuts, for a dialog to ignore.
  void DialogKeys(std::deque<SoakStep>& steps);
  // One shortcut, with a rest before and after it, so the action before it
  // has been recorded and the step it makes is seen alone.
  void ShortcutKey(std::deque<SoakStep>& steps, uint8_t key, bool shift);
  void Wait(std::deque<SoakStep>& steps, uint32_t ms);

  std::mt19937 random_;
  std::map<std::string, uint64_t> aims_;
};
