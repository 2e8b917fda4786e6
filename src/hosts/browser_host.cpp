#include "hosts/browser_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "hosts/browser_event_map.h"
#include "hosts/compose_frame.h"
#include "machine/ega_palette.h"
#include "machine/graphics.h"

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

// Asks to be told of the next animation frame, the moment a frame handed
// over is still shown at the display's next refresh: it wakes the
// program's wait, and JsLastRefresh gives its time.
EM_JS(void, JsAskRefresh, (), {
  if (Module.kalderRefreshAsked) return;
  Module.kalderRefreshAsked = true;
  requestAnimationFrame(() => {
    Module.kalderRefreshAsked = false;
    Module.kalderRefreshAt = performance.now();
    if (Module.kalderWake) Module.kalderWake();
  });
});

EM_JS(double, JsLastRefresh, (), {
  return Module.kalderRefreshAt || 0;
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

// 1 once the drive's changed files are in the browser's storage, 0 when
// they cannot be kept there, which leaves them as they were kept before;
// the page's cue to list the files again.
EM_ASYNC_JS(int, JsStoreDrive, (), {
  const stored = await Module.kalderDrive.store();
  if (Module.onFilesChanged) Module.onFilesChanged(stored);
  return stored ? 1 : 0;
});

EM_ASYNC_JS(int, JsLoadDrive, (const char* root, const char* copies), {
  const loaded = await Module.kalderDrive.open(UTF8ToString(root), UTF8ToString(copies));
  if (!loaded && Module.onNoStorage) Module.onNoStorage();
  return loaded ? 1 : 0;
});

// The button a touch presses, as the page's switch sets it.
EM_JS(int, JsTouchPressesRight, (), {
  return Module.touchButton === 'right' ? 1 : 0;
});

// The page's text field for a touch screen's keyboard (#keys-field): its
// changes reach the program through kalder_field_changed. Its own undo is
// cancelled: it would change the field behind the program's back, and the
// keys that undo are the editor's.
EM_JS(void, JsListenField, (int on), {
  const field = document.getElementById('keys-field');
  if (!field) return;
  if (!Module.kalderField) {
    Module.kalderField = {
      input() { _kalder_field_changed(); },
      beforeinput(event) {
        if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') event.preventDefault();
      },
    };
  }
  for (const type in Module.kalderField) {
    if (on) field.addEventListener(type, Module.kalderField[type]);
    else field.removeEventListener(type, Module.kalderField[type]);
  }
});

EM_JS(int, JsFieldTextBytes, (), {
  return lengthBytesUTF8(document.getElementById('keys-field').value);
});

EM_JS(void, JsGetFieldText, (char* text, int size), {
  stringToUTF8(document.getElementById('keys-field').value, text, size);
});

EM_JS(void, JsSetFieldText, (const char* text), {
  const field = document.getElementById('keys-field');
  if (field) field.value = UTF8ToString(text);
});

EM_JS(void, JsSetTitle, (const char* title), {
  document.title = UTF8ToString(title);
});

EM_JS(void, JsSetUnsavedWork, (int unsaved), {
  if (Module.onUnsavedWork) Module.onUnsavedWork(unsaved != 0);
});

EM_JS(void, JsProgramEnded, (int code), {
  if (Module.onProgramEnd) Module.onProgramEnd(code);
});

// The picture view is the page's: it shows and hides it, and says whether
// it is shown.
EM_JS(void, JsOpenPictureView, (const char* title), {
  if (Module.onPictureView) Module.onPictureView(UTF8ToString(title));
});

EM_JS(void, JsClosePictureView, (), {
  if (Module.onPictureView) Module.onPictureView(null);
});

EM_JS(int, JsPictureViewOpen, (), {
  return Module.pictureViewOpen ? 1 : 0;
});

EM_JS(void, JsShowPicture, (const uint8_t* rgba, int width, int height), {
  const bytes = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
  if (Module.onPicture) Module.onPicture(new ImageData(bytes, width, height));
});

EM_JS(void, JsAnnounce, (const char* text), {
  if (Module.onAnnounce) Module.onAnnounce(UTF8ToString(text));
});

constexpr const char* kCanvas = "#screen";
constexpr const char* kField = "#keys-field";

// The 16 colours as the canvas takes them: bytes R, G, B, A in memory.
std::array<uint32_t, 16> RgbaPalette() {
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const Rgb& c = kEgaPalette[i];
    colours[i] = uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | 0xFF000000u;
  }
  return colours;
}

class BrowserHost;
// The host whose screen is open: the page's field tells it of changes.
BrowserHost* listening = nullptr;

class BrowserHost : public Host {
 public:
  explicit BrowserHost(std::vector<Shortcut> programKeys)
      : map_(std::move(programKeys)), rgba_(kScreenWidth * kScreenHeight * 4), composer_(RgbaPalette()) {}
  ~BrowserHost() override { CloseScreen(); }

  bool OpenScreen() override;
  void CloseScreen() override;
  bool PollInput(InputEvent& event) override;
  void WaitInput(uint32_t timeoutMs) override;
  void Present(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer) override;
  uint32_t NowMs() override { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }
  bool TellsRefreshes() override { return true; }
  uint32_t LastRefreshMs() override { return static_cast<uint32_t>(static_cast<uint64_t>(JsLastRefresh())); }
  void SleepMs(uint32_t ms) override { emscripten_sleep(ms); }
  void Tone(uint16_t frequency) override { JsTone(frequency); }
  bool FilesChanged() override { return JsStoreDrive() != 0; }
  void SetTitle(const std::string& title) override { JsSetTitle(title.c_str()); }
  void SetUnsavedWork(bool unsaved) override { JsSetUnsavedWork(unsaved ? 1 : 0); }
  void OpenPictureView(const std::string& title) override { JsOpenPictureView(title.c_str()); }
  void ClosePictureView() override { JsClosePictureView(); }
  bool PictureViewOpen() override { return JsPictureViewOpen() != 0; }
  void ShowPicture(const IndexedImage& picture) override;
  void Announce(const std::string& text) override { JsAnnounce(text.c_str()); }

  // The page's text field holds new text.
  void FieldChanged();

 private:
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnFieldKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  // Takes what the page's event gave and wakes the program's wait.
  void Take(std::deque<InputEvent>& events);
  void Listen(bool on);

  bool open_ = false;
  BrowserEventMap map_;
  std::deque<InputEvent> pending_;
  std::vector<uint8_t> rgba_;
  FrameComposer composer_;
};

void BrowserHost::ShowPicture(const IndexedImage& picture) {
  std::vector<uint8_t> rgba;
  rgba.reserve(picture.pixels.size() * 4);
  for (uint8_t index : picture.pixels) {
    const Rgb& c = kEgaPalette[index & 15];
    rgba.insert(rgba.end(), {c.r, c.g, c.b, 0xFF});
  }
  JsShowPicture(rgba.data(), picture.width, picture.height);
}

bool BrowserHost::OpenScreen() {
  if (open_) return true;
  double width = 0, height = 0;
  if (emscripten_get_element_css_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  open_ = true;
  Listen(true);
  composer_.Invalidate();
  Present(std::vector<uint8_t>(kScreenWidth * kScreenHeight).data(), ChangedRows::All(), PointerImage{});
  return true;
}

void BrowserHost::CloseScreen() {
  if (!open_) return;
  Listen(false);
  open_ = false;
  pending_.clear();
  map_.Reset();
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
  emscripten_set_keydown_callback(kField, this, true, on ? &BrowserHost::OnFieldKey : nullptr);
  listening = on ? this : nullptr;
  JsListenField(on ? 1 : 0);
  if (on) JsSetFieldText(map_.FieldText().c_str());
}

void BrowserHost::Take(std::deque<InputEvent>& events) {
  if (events.empty()) return;
  for (const InputEvent& event : events) {
    if (event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp) {
      JsAskRefresh();
      break;
    }
  }
  pending_.insert(pending_.end(), events.begin(), events.end());
  JsWake();
}

CanvasRect Canvas() {
  double rect[4];
  JsCanvasRect(rect);
  return CanvasRect{rect[0], rect[1], rect[2], rect[3]};
}

BrowserEventMap::Pointer PointerKind(int type) {
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_TOUCHSTART:
      return BrowserEventMap::Pointer::Down;
    case EMSCRIPTEN_EVENT_MOUSEUP:
    case EMSCRIPTEN_EVENT_TOUCHEND:
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
      return BrowserEventMap::Pointer::Up;
    default:
      return BrowserEventMap::Pointer::Move;
  }
}

EM_BOOL BrowserHost::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& host = *static_cast<BrowserHost*>(self);
  std::deque<InputEvent> events;
  const bool taken = host.map_.Mouse(PointerKind(type), e->button, e->clientX, e->clientY, Canvas(), events);
  host.Take(events);
  return taken;
}

// Every finger that changed goes to the map, which follows the one that is
// the pointer; the page neither scrolls nor makes mouse events up from the
// touch.
EM_BOOL BrowserHost::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& host = *static_cast<BrowserHost*>(self);
  const uint8_t button = JsTouchPressesRight() ? 1 : 0;
  const CanvasRect canvas = Canvas();
  std::deque<InputEvent> events;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (t.isChanged) host.map_.Touch(PointerKind(type), t.identifier, button, t.clientX, t.clientY, canvas, events);
  }
  host.Take(events);
  return true;
}

PageKey KeyOf(const EmscriptenKeyboardEvent& e) {
  return PageKey{e.key, e.code, e.ctrlKey != 0, e.shiftKey != 0, e.altKey != 0, e.metaKey != 0};
}

EM_BOOL BrowserHost::OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
  auto& host = *static_cast<BrowserHost*>(self);
  std::deque<InputEvent> events;
  const bool taken = host.map_.Key(KeyOf(*e), events);
  host.Take(events);
  return taken;
}

EM_BOOL BrowserHost::OnFieldKey(int, const EmscriptenKeyboardEvent* e, void* self) {
  auto& host = *static_cast<BrowserHost*>(self);
  std::deque<InputEvent> events;
  const bool taken = host.map_.FieldKey(KeyOf(*e), events);
  if (taken) JsSetFieldText(host.map_.FieldText().c_str());
  host.Take(events);
  return taken;
}

void BrowserHost::FieldChanged() {
  std::string text(static_cast<size_t>(JsFieldTextBytes()), '\0');
  JsGetFieldText(text.data(), static_cast<int>(text.size()) + 1);
  std::deque<InputEvent> events;
  if (map_.FieldChanged(text.c_str(), events)) JsSetFieldText(map_.FieldText().c_str());
  Take(events);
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

void BrowserHost::Present(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer) {
  if (!open_) return;
  int first = 0, last = 0;
  const auto put = [this](int y, const uint32_t* row) {
    std::memcpy(rgba_.data() + static_cast<size_t>(y) * kScreenWidth * 4, row, kScreenWidth * 4);
  };
  if (!composer_.Update(pixels, changed, pointer, put, first, last)) return;
  JsPutRows(rgba_.data() + first * kScreenWidth * 4, first, last - first + 1);
}

}  // namespace

std::unique_ptr<Host> MakeBrowserHost(std::vector<Shortcut> programKeys) {
  return std::make_unique<BrowserHost>(std::move(programKeys));
}

bool OpenBrowserDrive(const std::string& root, const std::string& currentDir, const std::string& copies) {
  if (JsLoadDrive(root.c_str(), copies.c_str()) == 0) return false;
  const std::string dir = root + currentDir;
  mkdir(dir.c_str(), 0777);
  return chdir(dir.c_str()) == 0;
}

void ReportProgramEnd(int code) { JsProgramEnded(code); }

}  // namespace platform

// Called by the page's field on every change of its text.
extern "C" EMSCRIPTEN_KEEPALIVE void kalder_field_changed() {
  if (platform::listening != nullptr) platform::listening->FieldChanged();
}
