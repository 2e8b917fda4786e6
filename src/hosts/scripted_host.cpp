#include "hosts/scripted_host.h"

#include <algorithm>
#include <utility>

#include "machine/pc_keys.h"
#include "machine/program_end.h"

namespace platform {

ScriptedHost::ScriptedHost(bool display) : display_(display) {}

ScriptedHost& ScriptedHost::Move(int16_t x, int16_t y) {
  InputEvent event;
  event.kind = InputEvent::Kind::Motion;
  event.x = x;
  event.y = y;
  return Add(event);
}

ScriptedHost& ScriptedHost::Press(Button button) {
  InputEvent event;
  event.kind = InputEvent::Kind::ButtonDown;
  event.button = static_cast<uint8_t>(button);
  return Add(event);
}

ScriptedHost& ScriptedHost::Release(Button button) {
  InputEvent event;
  event.kind = InputEvent::Kind::ButtonUp;
  event.button = static_cast<uint8_t>(button);
  return Add(event);
}

ScriptedHost& ScriptedHost::Click(int16_t x, int16_t y, Button button, uint32_t holdMs) {
  return Move(x, y).Press(button).Wait(holdMs).Release(button);
}

ScriptedHost& ScriptedHost::Key(uint8_t character, uint8_t scanCode) { return Add(KeyEvent(character, scanCode)); }

ScriptedHost& ScriptedHost::Type(const std::string& text) {
  std::deque<InputEvent> keys;
  size_t typed = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool control = i < text.size() && static_cast<uint8_t>(text[i]) < 32;
    if (i < text.size() && !control) continue;
    AppendTypedText(text.substr(typed, i - typed).c_str(), keys);
    if (control) keys.push_back(KeyEvent(static_cast<uint8_t>(text[i]), 0));
    typed = i + 1;
  }
  for (const InputEvent& key : keys) Add(key);
  return *this;
}

ScriptedHost& ScriptedHost::Ctrl(uint8_t key, bool shift) { return Add(ShortcutEvent(key, shift)); }

ScriptedHost& ScriptedHost::Wait(uint32_t ms) {
  Step step;
  step.isWait = true;
  step.waitMs = ms;
  steps_.push_back(step);
  StartWaitAtHead();
  return *this;
}

ScriptedHost& ScriptedHost::Still(uint32_t ms) {
  Wait(ms);
  steps_.back().still = true;
  return *this;
}

ScriptedHost& ScriptedHost::Close() {
  InputEvent event;
  event.kind = InputEvent::Kind::Close;
  return Add(event);
}

ScriptedHost& ScriptedHost::Check(std::function<void()> check) {
  Step step;
  step.check = std::move(check);
  steps_.push_back(step);
  return *this;
}

bool ScriptedHost::OpenScreen() {
  screenOpen_ = display_;
  return display_;
}

// What has arrived goes with the screen; what the script holds after its
// next wait or check is still to come.
void ScriptedHost::CloseScreen() {
  screenOpen_ = false;
  while (!steps_.empty() && !steps_.front().isWait && !steps_.front().check) steps_.pop_front();
  StartWaitAtHead();
}

// What stands between two waits or checks arrives together, and the
// machine takes all that has arrived at once: the poll that finds it all
// taken ends the batch, at no cost of time and before any check, so the
// program acts on the batch before the script goes on.
bool ScriptedHost::PollInput(InputEvent& event) {
  // A program that keeps acting on its own after the script ran out (a
  // button left held on a repeating control) would never wait for input.
  if (!steps_.empty()) {
    pollsAfterScript_ = 0;
  } else if (++pollsAfterScript_ > kPollsAfterScript) {
    throw ScriptExhausted();
  }
  const bool batchTaken = handedOut_;
  handedOut_ = false;
  while (!steps_.empty()) {
    const Step& step = steps_.front();
    if (step.isWait) {
      if (WaitLeftMs() > 0 && batchTaken) return false;
      // A poll costs the program time, as it does on a real machine.
      if (WaitLeftMs() > 0 && (++now_, WaitLeftMs() > 0)) return false;
      steps_.pop_front();
      waiting_ = false;
      StartWaitAtHead();
      continue;
    }
    if (step.check) {
      if (batchTaken) return false;
      const std::function<void()> check = step.check;
      steps_.pop_front();
      StartWaitAtHead();
      check();
      continue;
    }
    event = steps_.front().event;
    steps_.pop_front();
    StartWaitAtHead();
    handedOut_ = true;
    return true;
  }
  return false;
}

// Before a wait of the script the clock creeps on one millisecond per poll
// and per wait for input, so a program polling for the end of the wait
// reaches it after that many polls (a wait for input in a still wait passes
// to the wait's end or the timeout at once); with no wait before the next steps a
// wait for input passes the whole timeout. A program waiting with no
// timeout after the script ran out fails at once.
void ScriptedHost::WaitInput(uint32_t timeoutMs) {
  const uint32_t left = WaitLeftMs();
  if (!steps_.empty() && steps_.front().isWait && left > 0) {
    now_ += steps_.front().still ? std::min(timeoutMs, left) : std::min({uint32_t{1}, timeoutMs, left});
  } else if (timeoutMs != kNoTimeout) {
    now_ += timeoutMs;
  } else if (steps_.empty()) {
    throw ScriptExhausted();
  }
}

void ScriptedHost::Present(const uint8_t* pixels, const ChangedRows& /*changed*/, const PointerImage& pointer) {
  ++frames_;
  pointer_ = pointer;
  if (watchFrames_) watchFrames_(pixels);
}

void ScriptedHost::Tone(uint16_t frequency) {
  uint16_t sounding = tones_.empty() ? 0 : tones_.back().second;
  if (frequency != sounding) tones_.emplace_back(now_, frequency);
}

ScriptedHost& ScriptedHost::Add(const InputEvent& event) {
  Step step;
  step.event = event;
  steps_.push_back(step);
  return *this;
}

// Across the clock's wrap as anywhere else.
uint32_t ScriptedHost::WaitLeftMs() const {
  const auto left = static_cast<int32_t>(waitUntil_ - now_);
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

void ScriptedHost::StartWaitAtHead() {
  if (waiting_ || steps_.empty() || !steps_.front().isWait) return;
  waiting_ = true;
  waitUntil_ = now_ + steps_.front().waitMs;
}

void ScriptedHost::OpenPictureView(const std::string& title) {
  pictureOpen_ = true;
  pictureTitle_ = title;
}

void ScriptedHost::ClosePictureView() {
  pictureOpen_ = false;
  picture_ = IndexedImage();
}

void ScriptedHost::ShowPicture(const IndexedImage& picture) {
  if (!pictureOpen_) return;
  picture_ = picture;
  ++pictures_;
}

}  // namespace platform
