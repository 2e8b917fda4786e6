#include "hosts/browser_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "hosts/compose_frame.h"
#include "machine/graphics.h"
#include "machine/pc_keys.h"

namespace platform {
namespace {

// Every page hook lives on Module, so the page can tell what the program
// does without reaching into it.

EM_JS(void, JsCanvasRect, (double* rect), {
  const r = document.getElementById('screen').getBoundingClientRect();
  HEAPF64[rect >> 3] = r.left;
  HEAPF64[(rect >> 3) + 1] = r.top;
  HEAPF64[(rect >> 3) + 2] = r.width;
  HEAPF64[(rect >> 3) + 3] = r.height;
});

EM_JS(void, JsPutRows, (const uint8_t* rgba, int first, int count), {
  if (!Module.kalderContext) {
    Module.kalderContext = document.getElementById('screen').getContext('2d', {alpha: false});
  }
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 4 * count);
  Module.kalderContext.putImageData(new ImageData(bytes, 640, count), 0, first);
  if (Module.onFrame) Module.onFrame();
});

// Resolves after ms (never for a negative ms), or at once when an event
// arrives (JsWake).
EM_ASYNC_JS(void, JsWait, (int ms), {
  await new Promise(resolve => {
    const timer = ms >= 0 ? setTimeout(resolve, ms) : null;
    Module.kalderWake = () => { if (timer !== null) clearTimeout(timer); resolve(); };
  });
  Module.kalderWake = null;
});

EM_JS(void, JsWake, (), {
  if (Module.kalderWake) Module.kalderWake();
});

EM_JS(void, JsTone, (int frequency), {
  const AudioContext = window.AudioContext || window.webkitAudioContext;
  if (!AudioContext) return;
  if (!Module.kalderAudio) {
    if (frequency == 0) return;
    const audio = new AudioContext();
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    Module.kalderAudio = {audio, oscillator, gain};
  }
  const a = Module.kalderAudio;
  if (frequency > 0) a.oscillator.frequency.setValueAtTime(frequency, a.audio.currentTime);
  a.gain.gain.setValueAtTime(frequency > 0 ? 0.05 : 0, a.audio.currentTime);
});

// 1 once the drive's files are in the browser's storage, 0 when they
// cannot be stored. Emscripten's fsync stores the drive too, but only as
// the platform flushes each file, and a failure there goes unseen; this is
// the check after the last rename, and the page's cue to list the files.
EM_ASYNC_JS(int, JsStoreDrive, (), {
  const stored = await new Promise(resolve => FS.syncfs(false, error => resolve(!error)));
  if (Module.onFilesChanged) Module.onFilesChanged(stored);
  return stored ? 1 : 0;
});

EM_ASYNC_JS(int, JsLoadDrive, (const char* root), {
  const path = UTF8ToString(root);
  let loaded = false;
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    loaded = await new Promise(resolve => FS.syncfs(true, error => resolve(!error)));
  } catch (error) {
  }
  if (!loaded && Module.onNoStorage) Module.onNoStorage();
  return loaded ? 1 : 0;
});

// The button a touch presses, as the page's switch sets it.
EM_JS(int, JsTouchPressesRight, (), {
  return Module.touchButton === 'right' ? 1 : 0;
});

EM_JS(void, JsSetTitle, (const char* title), {
  document.title = UTF8ToString(title);
});

EM_JS(void, JsProgramEnded, (int code), {
  if (Module.onProgramEnd) Module.onProgramEnd(code);
});

constexpr const char* kCanvas = "#screen";

// DOM key names of the keys that type no character. Tab and the function
// keys are not among them: they stay the browser's, to move the focus on
// and for its own shortcuts.
struct NamedKey {
  const char* name;
  PcKey key;
};
constexpr NamedKey kNamedKeys[] = {
    {"Enter", PcKey::Enter},         {"Escape", PcKey::Escape},   {"Backspace", PcKey::Backspace},
    {"Home", PcKey::Home},           {"ArrowUp", PcKey::Up},      {"PageUp", PcKey::PageUp},
    {"ArrowLeft", PcKey::Left},      {"ArrowRight", PcKey::Right}, {"End", PcKey::End},
    {"ArrowDown", PcKey::Down},      {"PageDown", PcKey::PageDown}, {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},
};

// True when text holds exactly one UTF-8 character.
bool OneCharacter(const char* text) {
  if (text[0] == 0) return false;
  const char* s = text + 1;
  while ((*s & 0xC0) == 0x80) ++s;
  return *s == 0;
}

class BrowserHost : public Host {
 public:
  BrowserHost() : rgba_(kScreenWidth * kScreenHeight * 4) {}
  ~BrowserHost() override { CloseScreen(); }

  bool OpenScreen() override;
  void CloseScreen() override;
  bool PollInput(InputEvent& event) override;
  void WaitInput(uint32_t timeoutMs) override;
  void Present(const uint8_t* pixels, const PointerImage& pointer) override;
  uint32_t NowMs() override { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }
  void SleepMs(uint32_t ms) override { emscripten_sleep(ms); }
  void Tone(uint16_t frequency) override { JsTone(frequency); }
  bool FilesChanged() override { return JsStoreDrive() != 0; }
  void SetTitle(const std::string& title) override { JsSetTitle(title.c_str()); }

 private:
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  void Push(const InputEvent& event);
  // Over the page beside the canvas the pointer is followed only while a
  // button pressed on the canvas is held, to the canvas's edge.
  void PushMotion(double clientX, double clientY, bool beyondCanvas);
  void PushButton(InputEvent::Kind kind, uint8_t button, double clientX, double clientY);
  void Listen(bool on);

  bool open_ = false;
  uint8_t buttonsDown_ = 0;  // bit per button pressed on the canvas
  uint8_t touchButton_ = 0;  // the button the touch held down presses
  std::deque<InputEvent> pending_;
  std::vector<uint8_t> rgba_;
  FrameComposer composer_;
};

bool BrowserHost::OpenScreen() {
  if (open_) return true;
  double width = 0, height = 0;
  if (emscripten_get_element_css_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  open_ = true;
  Listen(true);
  composer_.Invalidate();
  Present(std::vector<uint8_t>(kScreenWidth * kScreenHeight).data(), PointerImage{});
  return true;
}

void BrowserHost::CloseScreen() {
  if (!open_) return;
  Listen(false);
  open_ = false;
  pending_.clear();
  buttonsDown_ = 0;
}

// Presses start on the canvas; moves and releases are followed over the
// whole window, so a drag that leaves the canvas still ends.
void BrowserHost::Listen(bool on) {
  const auto mouse = on ? &BrowserHost::OnMouse : nullptr;
  const auto touch = on ? &BrowserHost::OnTouch : nullptr;
  emscripten_set_mousedown_callback(kCanvas, this, true, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouse);
  emscripten_set_touchstart_callback(kCanvas, this, true, touch);
  emscripten_set_touchmove_callback(kCanvas, this, true, touch);
  emscripten_set_touchend_callback(kCanvas, this, true, touch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, touch);
  emscripten_set_keydown_callback(kCanvas, this, true, on ? &BrowserHost::OnKey : nullptr);
}

void BrowserHost::Push(const InputEvent& event) {
  pending_.push_back(event);
  JsWake();
}

void BrowserHost::PushMotion(double clientX, double clientY, bool beyondCanvas) {
  double rect[4];
  JsCanvasRect(rect);
  if (rect[2] <= 0 || rect[3] <= 0) return;
  const double x = std::floor((clientX - rect[0]) * kScreenWidth / rect[2]);
  const double y = std::floor((clientY - rect[1]) * kScreenHeight / rect[3]);
  if (!beyondCanvas && (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)) return;
  InputEvent event;
  event.kind = InputEvent::Kind::Motion;
  event.x = static_cast<int16_t>(x < 0 ? 0 : x > kScreenWidth - 1 ? kScreenWidth - 1 : x);
  event.y = static_cast<int16_t>(y < 0 ? 0 : y > kScreenHeight - 1 ? kScreenHeight - 1 : y);
  Push(event);
}

void BrowserHost::PushButton(InputEvent::Kind kind, uint8_t button, double clientX, double clientY) {
  const uint8_t bit = static_cast<uint8_t>(1u << button);
  if (kind == InputEvent::Kind::ButtonDown) {
    if (buttonsDown_ & bit) return;
    buttonsDown_ |= bit;
  } else {
    if (!(buttonsDown_ & bit)) return;  // pressed elsewhere on the page
    buttonsDown_ &= static_cast<uint8_t>(~bit);
  }
  PushMotion(clientX, clientY, true);
  InputEvent event;
  event.kind = kind;
  event.button = button;
  Push(event);
}

EM_BOOL BrowserHost::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& host = *static_cast<BrowserHost*>(self);
  // The page numbers the buttons left, middle, right; the machine left,
  // right, middle.
  const uint8_t button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : 3;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      host.PushMotion(e->clientX, e->clientY, host.buttonsDown_ != 0);
      return false;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (button < 3) host.PushButton(InputEvent::Kind::ButtonDown, button, e->clientX, e->clientY);
      return false;  // the canvas takes the focus as usual
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (button < 3) host.PushButton(InputEvent::Kind::ButtonUp, button, e->clientX, e->clientY);
      return false;
    default:
      return false;
  }
}

// One finger is one button, the left or the right as the page says when
// it touches; a tap is a press and a release.
EM_BOOL BrowserHost::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& host = *static_cast<BrowserHost*>(self);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        if (host.buttonsDown_ == 0) host.touchButton_ = JsTouchPressesRight() ? 1 : 0;
        host.PushButton(InputEvent::Kind::ButtonDown, host.touchButton_, t.clientX, t.clientY);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        host.PushMotion(t.clientX, t.clientY, true);
        break;
      default:
        host.PushButton(InputEvent::Kind::ButtonUp, host.touchButton_, t.clientX, t.clientY);
        break;
    }
    break;
  }
  return true;  // no scrolling, and no mouse events made up from the touch
}

// The letter of a key: the one it types on a Latin layout, else the one at
// its place on a US keyboard; 0 for a key that is no letter.
uint8_t KeyLetter(const EmscriptenKeyboardEvent* e) {
  const char c = e->key[0] != 0 && e->key[1] == 0 ? e->key[0] : 0;
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c);
  if (std::strncmp(e->code, "Key", 3) == 0 && e->code[3] >= 'A' && e->code[3] <= 'Z' && e->code[4] == 0) {
    return static_cast<uint8_t>(e->code[3]);
  }
  return 0;
}

// Alt with a named key, a letter or a digit is a shortcut of the browser's
// (Alt+Left goes back); Alt that types another character is typing
// (Option on a Mac, AltGr).
bool BrowsersAltKey(const EmscriptenKeyboardEvent* e) {
  if (!e->altKey) return false;
  if (!OneCharacter(e->key)) return true;
  return e->key[1] == 0 && std::isalnum(static_cast<unsigned char>(e->key[0]));
}

// A key the machine takes is kept from the page, so Backspace does not
// leave it and the arrows do not scroll it. Ctrl with a letter, or the
// command key (a Mac's Ctrl for shortcuts), reaches the machine as a
// shortcut and stays the browser's too.
EM_BOOL BrowserHost::OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
  auto& host = *static_cast<BrowserHost*>(self);
  if ((e->ctrlKey || e->metaKey) && !e->altKey) {
    const uint8_t letter = KeyLetter(e);
    if (letter != 0) host.Push(ShortcutEvent(letter, e->shiftKey));
  }
  if (e->metaKey || (e->ctrlKey && !e->altKey) || BrowsersAltKey(e)) return false;
  for (const NamedKey& k : kNamedKeys) {
    if (std::strcmp(e->key, k.name) == 0) {
      host.Push(KeyEvent(k.key));
      return true;
    }
  }
  if (!OneCharacter(e->key)) return false;
  std::deque<InputEvent> keys;
  AppendTypedText(e->key, keys);
  for (const InputEvent& key : keys) host.Push(key);
  return true;
}

bool BrowserHost::PollInput(InputEvent& event) {
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

// Events reach the page only while the program waits, so every wait yields
// to the browser, until a new event or the timeout.
void BrowserHost::WaitInput(uint32_t timeoutMs) {
  JsWait(timeoutMs == kNoTimeout ? -1 : static_cast<int>(timeoutMs));
}

void BrowserHost::Present(const uint8_t* pixels, const PointerImage& pointer) {
  if (!open_) return;
  int first = 0, last = 0;
  if (!composer_.Update(pixels, pointer, first, last)) return;
  const uint32_t* argb = composer_.Argb();
  const auto begin = static_cast<size_t>(first * kScreenWidth), end = static_cast<size_t>((last + 1) * kScreenWidth);
  for (size_t i = begin; i < end; ++i) {
    rgba_[i * 4] = static_cast<uint8_t>(argb[i] >> 16);
    rgba_[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgba_[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
    rgba_[i * 4 + 3] = 255;
  }
  JsPutRows(rgba_.data() + first * kScreenWidth * 4, first, last - first + 1);
}

}  // namespace

std::unique_ptr<Host> MakeBrowserHost() { return std::make_unique<BrowserHost>(); }

bool OpenBrowserDrive(const std::string& root, const std::string& currentDir) {
  if (JsLoadDrive(root.c_str()) == 0) return false;
  const std::string dir = root + currentDir;
  mkdir(dir.c_str(), 0777);
  return chdir(dir.c_str()) == 0;
}

void ReportProgramEnd(int code) { JsProgramEnded(code); }

}  // namespace platform
