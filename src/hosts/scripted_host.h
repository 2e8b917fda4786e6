#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "machine/host.h"

namespace platform {

enum class Button : uint8_t { Left = 0, Right = 1, Middle = 2 };

// The host of tests and benchmarks: input comes from a script, time is a
// virtual clock (a timed hold costs no real time), frames are only counted.
// A script reads like the user's actions:
//   host.Move(30, 30).Press(Button::Left).Wait(20).Release(Button::Left);
// Waited on for input after the script ran out, it throws ScriptExhausted.
//
// Of the host's optional calls:
//  [ ] FramePeriodMs: the default; a test's own host may give another.
//  [X] TellsRefreshes, LastRefreshMs: only after RefreshEvery.
//  [ ] SetUnsavedWork, FilesChanged: files are kept as written.
//  [X] The picture view: kept for tests to look at (LastPicture).
//  [ ] Announce.
//
// The clock starts half a second before it wraps, so every timing of the
// program that runs longer is taken across the wrap, as a real host's is
// after 49 days: only differences of NowMs mean anything.
class ScriptedHost : public Host {
 public:
  static constexpr uint32_t kStartMs = uint32_t{0} - 500;

  // display false makes OpenScreen fail, as on a machine without a screen.
  explicit ScriptedHost(bool display = true);

  ScriptedHost& Move(int16_t x, int16_t y);
  ScriptedHost& Press(Button button);
  ScriptedHost& Release(Button button);
  // Move there, press, hold for holdMs, release.
  ScriptedHost& Click(int16_t x, int16_t y, Button button = Button::Left, uint32_t holdMs = 20);
  // A key with a character; Key(0, scan) for a key without one.
  ScriptedHost& Key(uint8_t character, uint8_t scanCode = 0);
  // Text typed as the window and the page take it: UTF-8, printable ASCII
  // and Latin-1 as their characters, and the control characters (Backspace,
  // Tab, Enter, Escape) as the keys that type them.
  ScriptedHost& Type(const std::string& text);
  // A key pressed with Ctrl (a letter 'A'..'Z' or an arrow, kShortcutUp and
  // the others), and with Shift too when shift is set.
  ScriptedHost& Ctrl(uint8_t key, bool shift = false);
  // The following steps arrive only after ms of virtual time.
  ScriptedHost& Wait(uint32_t ms);
  // The same, with nothing at all arriving meanwhile, as when the user holds
  // still: a wait for input without a timeout sleeps through it, as a real
  // host's does, and one with a timeout wakes when that has passed.
  ScriptedHost& Still(uint32_t ms);
  // The user closes the window.
  ScriptedHost& Close();
  // From now on the host is told of a display refresh every periodMs of
  // virtual time from its start, as the page is of its animation frames.
  ScriptedHost& RefreshEvery(uint32_t periodMs) {
    refreshPeriodMs_ = periodMs;
    return *this;
  }
  // Runs check when the script gets there: the program is then waiting in a
  // read, between two of its operations, so tests can look at its state.
  ScriptedHost& Check(std::function<void()> check);

  bool ScriptDone() const { return steps_.empty(); }
  bool ScreenOpen() const { return screenOpen_; }
  uint32_t FramesPresented() const { return frames_; }
  // Called with every frame presented, as the display would show it.
  void WatchFrames(std::function<void(const uint8_t* pixels)> watch) { watchFrames_ = std::move(watch); }
  const PointerImage& LastPointer() const { return pointer_; }
  const std::string& Title() const { return title_; }
  // Every tone change, as (virtual time, frequency); 0 is silence.
  const std::vector<std::pair<uint32_t, uint16_t>>& Tones() const { return tones_; }

  [[nodiscard]] bool OpenScreen() override;
  void CloseScreen() override;
  [[nodiscard]] bool PollInput(InputEvent& event) override;
  void WaitInput(uint32_t timeoutMs) override;
  void Present(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer) override;
  uint32_t NowMs() override { return now_; }
  bool TellsRefreshes() override { return refreshPeriodMs_ != 0; }
  uint32_t LastRefreshMs() override {
    return refreshPeriodMs_ == 0 ? 0 : now_ - (now_ - kStartMs) % refreshPeriodMs_;
  }
  void SleepMs(uint32_t ms) override { now_ += ms; }
  void Tone(uint16_t frequency) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  void OpenPictureView(const std::string& title) override;
  void ClosePictureView() override;
  bool PictureViewOpen() override { return pictureOpen_; }
  void ShowPicture(const IndexedImage& picture) override;

  // The user closes the picture view, as a window is closed; for a Check.
  void UserClosesPictureView() { ClosePictureView(); }
  const std::string& PictureTitle() const { return pictureTitle_; }
  // The picture last shown in the view, and how many were shown.
  const IndexedImage& LastPicture() const { return picture_; }
  uint32_t PicturesShown() const { return pictures_; }

 private:
  struct Step {
    bool isWait = false;
    bool still = false;
    uint32_t waitMs = 0;
    InputEvent event;
    std::function<void()> check;  // set for a Check step
  };
  ScriptedHost& Add(const InputEvent& event);
  // A wait's time runs from the moment it becomes the head of the script.
  void StartWaitAtHead();
  // What is left of the wait at the head of the script; 0 once it is over.
  uint32_t WaitLeftMs() const;

  static constexpr uint32_t kPollsAfterScript = 1000000;

  bool display_;
  uint32_t pollsAfterScript_ = 0;
  bool handedOut_ = false;  // the last poll gave an event
  bool screenOpen_ = false;
  std::deque<Step> steps_;
  uint32_t now_ = kStartMs;
  uint32_t refreshPeriodMs_ = 0;
  uint32_t waitUntil_ = 0;
  bool waiting_ = false;
  uint32_t frames_ = 0;
  std::function<void(const uint8_t* pixels)> watchFrames_;
  PointerImage pointer_;
  std::string title_;
  bool pictureOpen_ = false;
  std::string pictureTitle_;
  IndexedImage picture_;
  uint32_t pictures_ = 0;
  std::vector<std::pair<uint32_t, uint16_t>> tones_;
};

}  // namespace platform
