#include "hosts/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <bitset>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <deque>
#include <vector>

#include "hosts/compose_frame.h"
#include "machine/ega_palette.h"
#include "machine/graphics.h"
#include "hosts/sdl_event_map.h"
#include "hosts/sdl_picture_window.h"
#include "hosts/sdl_window_icon.h"
#include "hosts/sdl_x_window.h"
#include "hosts/viewport.h"
#include "hosts/sdl_x_display_wait.h"
#include "hosts/sdl_x_window_rows.h"

namespace platform {
namespace {

constexpr int kAudioRate = 44100;
constexpr int16_t kToneAmplitude = 4000;

// The video drivers that can show a window to someone. SDL would otherwise
// fall back to drivers that draw into memory nobody sees, and the program
// must rather report that it has no screen. Without a runtime directory
// Wayland cannot be reached, and its library would say so on stderr.
std::string ScreenDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !std::getenv("XDG_RUNTIME_DIR")) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

// With a display named in the environment, a window that cannot be had is
// not the plain case of a machine without a screen: SDL's reason goes to
// standard error, before the graphics interface's own message.
bool DisplayNamed() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

void SayWhyNoWindow() {
  if (!DisplayNamed()) return;
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "kalder: no window on display %s: %s\n", display ? display : "(Wayland)", SDL_GetError());
}

// An X server resets when its last client leaves (Xvfb and a bare Xorg do
// by default), and closes every connection still being set up as it does:
// a start that meets such a moment finds the display gone although it is
// there again a moment later. So with a display named, the video start is
// tried again a few times before the program gives up on a window.
constexpr int kVideoStartTries = 5;
constexpr uint32_t kVideoRetryDelayMs = 100;

[[nodiscard]] bool StartVideo() {
  const bool displayNamed = DisplayNamed();
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (!displayNamed || attempt == kVideoStartTries) return false;
    SDL_Delay(kVideoRetryDelayMs);
  }
}

// Whether a window manager runs on the X display: one owns the screen's
// manager selection, or names its check window on the root window. Without
// one nobody answers a request to make a window full screen.
bool WindowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = X11WindowOf(window).display;
  if (!display) return true;
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
  if (XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None) return true;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
#else
  (void)window;
  return true;
#endif
}

class SdlHost : public Host {
 public:
  SdlHost() : composer_(kEgaArgb) {}
  // SDL's video stays initialised until the process ends. SDL wakes its own
  // event wait by sending the window an X event over a second connection;
  // one still on its way when the window goes meets a destroyed window, and
  // Xlib ends the process with exit code 1 over that when SDL closes the
  // connection. Left open, the connection just ends with the process.
  ~SdlHost() override {
    CloseScreen();
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  }

  bool OpenScreen() override;
  void CloseScreen() override;
  bool PollInput(InputEvent& event) override;
  void WaitInput(uint32_t timeoutMs) override;
  void Present(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer) override;
  uint32_t FramePeriodMs() override { return framePeriodMs_; }
  uint32_t NowMs() override { return SDL_GetTicks(); }
  void SleepMs(uint32_t ms) override { SDL_Delay(ms); }
  void Tone(uint16_t frequency) override;
  void SetTitle(const std::string& title) override;
  void OpenPictureView(const std::string& title) override;
  void ClosePictureView() override { picture_.Close(); }
  bool PictureViewOpen() override { return picture_.IsOpen(); }
  void ShowPicture(const IndexedImage& picture) override { picture_.Show(picture); }

 private:
  void Handle(const SDL_Event& received);
  static int WatchForClose(void* self, SDL_Event* event);
  // False for the picture view's own pointer; a drag's events that SDL
  // gave the view are the screen's again.
  bool ForScreen(SDL_Event& event);
  void PumpEvents();
  void TakeEvents(bool pump);
  void Render();
  void SendParts(const SDL_Surface& surface, const std::bitset<kScreenHeight>& put, const ChangedRows& changed,
                 const PointerImage& pointer);
  void PutRow(SDL_Surface* surface, int y, const uint32_t* row);
  void UpdateViewport();
  void TakeWindowSize(const SDL_SysWMmsg& message);
  void ToggleFullScreen();
  void FillDisplayByHand();
  [[nodiscard]] bool OpenAudio();
  static void FillAudio(void* self, Uint8* stream, int len);

  uint32_t lastLookMs_ = 0;
  bool videoUp_ = false;
  std::string title_ = "Kalder";
  SDL_Window* window_ = nullptr;
  // The window's size as the display has it. SDL takes a window it made
  // full screen to be the size of the display, and says so, even where no
  // window manager is there to make it so; under X the window's own
  // configure events tell its real size.
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  unsigned long x11Window_ = 0;  // 0 when the window is not an X window
  SdlXDisplayWait displayWait_;
  SdlXWindowRows xRows_;
  // Full screen made here, where no window manager makes it: the window
  // sized to the display, and where it was before.
  bool filledByHand_ = false;
  SDL_Rect beforeFilled_{};
  Viewport view_;
  bool surfaceStale_ = true;  // the window's pixels must all be drawn again
  std::vector<uint32_t> scaledRow_;
  std::deque<InputEvent> pending_;
  // Set as SDL takes the window's close from the display, before its
  // queue, which drops what comes while it is full: the one way a close
  // reaches the machine, after all that was pumped with it.
  std::atomic<bool> closeAsked_{false};
  SdlPictureWindow picture_;
  uint32_t screenButtons_ = 0;  // a bit for each SDL button pressed on the screen
  // Composes into the window's pixels: only the changed rows of each frame
  // go into the window, and it draws the last one again into a resized one.
  FrameComposer composer_;
  // What the last frame gave the composer: a new or invalidated one puts
  // every row whole, whatever changed.
  bool composerWhole_ = true;
  PointerImage shownPointer_;
  uint32_t framePeriodMs_ = 16;

  SDL_AudioDeviceID audio_ = 0;
  bool audioFailed_ = false;
  std::atomic<uint16_t> frequency_{0};
  uint32_t phase_ = 0;  // samples into the current period, audio thread only
};

bool SdlHost::OpenScreen() {
  if (window_) return true;
  // A driver the user names in SDL_VIDEODRIVER is taken as given.
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    const std::string drivers = ScreenDrivers();
    if (drivers.empty()) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (!videoUp_ && !StartVideo()) {
    SayWhyNoWindow();
    return false;
  }
  videoUp_ = true;

  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = FitViewport(usable.w, usable.h).scale;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    framePeriodMs_ = static_cast<uint32_t>(1000 / mode.refresh_rate);
  }

  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  // The picture goes straight into the window's own pixels, and only the
  // rows that changed are sent to the display: no renderer, no texture, and
  // no OpenGL (without a GPU a CPU rasteriser that costs far more to start
  // and to run than the copy of a few rows).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would capture the mouse at every press and release, two round
  // trips to the display each, and a flood of clicks would hold the close
  // behind them for seconds. The window system's own grab keeps a drag
  // with the window it began in.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  if (window_) SetWindowIcon(window_);
  if (!window_ || !SDL_GetWindowSurface(window_)) {
    SayWhyNoWindow();
    CloseScreen();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  x11Window_ = X11WindowOf(window_).window;
  displayWait_.Attach(window_);
  xRows_.Attach(window_);
  SDL_AddEventWatch(&SdlHost::WatchForClose, this);
  if (x11Window_ != 0) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  UpdateViewport();
  composer_ = FrameComposer(kEgaArgb);
  composerWhole_ = true;
  Render();
  return true;
}

// SDL gives the moves and the release of a drag to the window it captures
// the mouse for, the one with the keyboard's focus, which may be the
// picture view's: they are the screen's, where the drag began, and are
// moved into the screen window's coordinates. The view's own pointer
// answers nothing.
bool SdlHost::ForScreen(SDL_Event& event) {
  uint32_t* windowId = nullptr;
  Sint32* x = nullptr;
  Sint32* y = nullptr;
  switch (event.type) {
    case SDL_MOUSEMOTION: windowId = &event.motion.windowID, x = &event.motion.x, y = &event.motion.y; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: windowId = &event.button.windowID, x = &event.button.x, y = &event.button.y; break;
    default: return true;
  }
  if (picture_.Owns(*windowId)) {
    if (screenButtons_ == 0) return false;
    SDL_Window* from = SDL_GetWindowFromID(*windowId);
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    SDL_GetWindowPosition(from, &fromX, &fromY);
    SDL_GetWindowPosition(window_, &toX, &toY);
    *x += fromX - toX;
    *y += fromY - toY;
    *windowId = SDL_GetWindowID(window_);
  }
  const uint32_t bit = event.type == SDL_MOUSEMOTION ? 0u : 1u << event.button.button;
  if (event.type == SDL_MOUSEBUTTONDOWN) screenButtons_ |= bit;
  if (event.type == SDL_MOUSEBUTTONUP) screenButtons_ &= ~bit;
  return true;
}

void SdlHost::OpenPictureView(const std::string& title) {
  if (videoUp_ && window_) picture_.Open(title, window_);
}

void SdlHost::CloseScreen() {
  picture_.Close();
  if (window_) {
    SDL_DelEventWatch(&SdlHost::WatchForClose, this);
    SDL_StopTextInput();
    xRows_.Attach(nullptr);
    SDL_DestroyWindow(window_);
    // What SDL still holds of the window's input goes with it too.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  window_ = nullptr;
  displayWait_.Attach(nullptr);
  filledByHand_ = false;
  pending_.clear();
  closeAsked_ = false;
}

// The screen's close, or the end of the session; the picture view's own
// close only hides it.
int SdlHost::WatchForClose(void* self, SDL_Event* event) {
  auto& host = *static_cast<SdlHost*>(self);
  if (event->type == SDL_QUIT ||
      (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE &&
       event->window.windowID == SDL_GetWindowID(host.window_))) {
    host.closeAsked_ = true;
  }
  return 0;
}

// The picture is laid out for the part of the window's pixels the display
// shows.
void SdlHost::UpdateViewport() {
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  view_ = surface ? FitViewport(std::min(surface->w, windowWidth_), std::min(surface->h, windowHeight_)) : Viewport{};
  scaledRow_.resize(static_cast<size_t>(kScreenWidth * view_.scale));
  surfaceStale_ = true;
}

void SdlHost::TakeWindowSize(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message.msg.x11.event;
  if (x.type != ConfigureNotify || x.xconfigure.window != x11Window_) return;
  if (x.xconfigure.width == windowWidth_ && x.xconfigure.height == windowHeight_) return;
  windowWidth_ = x.xconfigure.width;
  windowHeight_ = x.xconfigure.height;
  UpdateViewport();
  Render();
#else
  (void)message;
#endif
}

void SdlHost::ToggleFullScreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (filledByHand_ || (!full && !WindowManagerRuns(window_))) {
    FillDisplayByHand();
    return;
  }
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// With no window manager the window is placed and sized as asked, so it is
// made the display's size at its corner, and given its own back after.
void SdlHost::FillDisplayByHand() {
  if (filledByHand_) {
    SDL_SetWindowSize(window_, beforeFilled_.w, beforeFilled_.h);
    SDL_SetWindowPosition(window_, beforeFilled_.x, beforeFilled_.y);
    filledByHand_ = false;
    return;
  }
  SDL_Rect display;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  SDL_GetWindowPosition(window_, &beforeFilled_.x, &beforeFilled_.y);
  SDL_GetWindowSize(window_, &beforeFilled_.w, &beforeFilled_.h);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  filledByHand_ = true;
}

void SdlHost::Handle(const SDL_Event& received) {
  if (picture_.Take(received)) return;
  SDL_Event event = received;
  if (!ForScreen(event)) return;
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
    if (!event.key.repeat) ToggleFullScreen();
    return;
  }
  if (event.type == SDL_SYSWMEVENT) {
    TakeWindowSize(*event.syswm.msg);
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (x11Window_ == 0) SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
        UpdateViewport();
        Render();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        // The window's pixels are still ours; the display lost its copy.
        SDL_UpdateWindowSurface(window_);
        break;
      default:
        break;
    }
  }
  TranslateSdlEvent(event, view_, pending_);
}

// Asking the display for events costs far more than a read of the program;
// once a millisecond is as often as input can matter, and under X only when
// its connection holds something. It is asked that often however much input
// is still pending here, so that SDL's queue never fills and a close is seen
// as soon as it comes.
void SdlHost::PumpEvents() {
  const uint32_t now = SDL_GetTicks();
  if (now == lastLookMs_) return;
  lastLookMs_ = now;
  TakeEvents(!displayWait_.Available() || displayWait_.HasInput());
}

// SDL's queue emptied, after one pump where asked, without pumping again
// for each event as SDL_PollEvent does. Each event is handled before the
// next is taken: a window manager's message lives only until SDL is next
// asked for events.
void SdlHost::TakeEvents(bool pump) {
  if (pump) SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Handle(event);
}

bool SdlHost::PollInput(InputEvent& event) {
  PumpEvents();
  if (closeAsked_.exchange(false)) pending_.push_back(InputEvent{InputEvent::Kind::Close});
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlHost::WaitInput(uint32_t timeoutMs) {
  // Under X the wait is on the display's connection, after a pump that
  // also turns a signal that came before it into SDL's quit; one that comes
  // after it ends the wait.
  if (displayWait_.Available()) {
    const SdlXDisplayWait::QuitSignalsHeld held;
    TakeEvents(true);
    if (pending_.empty() && !closeAsked_ && displayWait_.Wait(timeoutMs, held)) TakeEvents(true);
    return;
  }
  SDL_Event event;
  const bool arrived = timeoutMs == kNoTimeout ? SDL_WaitEvent(&event) == 1
                                               : SDL_WaitEventTimeout(&event, static_cast<int>(timeoutMs)) == 1;
  if (arrived) Handle(event);
}

void SdlHost::Present(const uint8_t* pixels, const ChangedRows& changed, const PointerImage& pointer) {
  if (surfaceStale_) Render();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
    // The rows of this frame are not composed, so the next frame looks at all.
    composer_.Invalidate();
    composerWhole_ = true;
    return;
  }
  int first = 0, last = 0;
  std::bitset<kScreenHeight> put;
  const bool shown = composer_.Update(
      pixels, changed, pointer,
      [&](int y, const uint32_t* row) {
        PutRow(surface, y, row);
        put[static_cast<size_t>(y)] = true;
      },
      first, last);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (shown && xRows_.Takes(*surface)) {
    SendParts(*surface, put, changed, pointer);
  } else if (shown) {
    const int scale = view_.scale;
    SDL_Rect rows{view_.offsetX, view_.offsetY + first * scale, kScreenWidth * scale, (last - first + 1) * scale};
    const SDL_Rect all{0, 0, surface->w, surface->h};
    if (SDL_IntersectRect(&rows, &all, &rows)) SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
  }
  composerWhole_ = false;
  shownPointer_ = pointer;
}

// The parts of the window a frame changed: a row video memory changed,
// whole; of a row only the arrow changed, the columns its last and its new
// place cover. Runs of rows alike go as one part.
void SdlHost::SendParts(const SDL_Surface& surface, const std::bitset<kScreenHeight>& put, const ChangedRows& changed,
                        const PointerImage& pointer) {
  const auto span = [&](int y, int& from, int& to) {
    from = 0;
    to = kScreenWidth;
    if (composerWhole_ || changed.Marked(y)) return;
    from = kScreenWidth;
    to = 0;
    for (const PointerImage& arrow : {shownPointer_, pointer}) {
      if (!arrow.visible || y < arrow.y || y >= arrow.y + kArrowHeight) continue;
      from = std::min(from, std::max(0, static_cast<int>(arrow.x)));
      to = std::max(to, std::min(static_cast<int>(kScreenWidth), arrow.x + kArrowWidth));
    }
  };
  const int scale = view_.scale;
  const SDL_Rect all{0, 0, surface.w, surface.h};
  const auto send = [&](int top, int bottom, int from, int to) {
    SDL_Rect part{view_.offsetX + from * scale, view_.offsetY + top * scale, (to - from) * scale, (bottom - top) * scale};
    if (to > from && SDL_IntersectRect(&part, &all, &part)) xRows_.Put(surface, part);
  };
  int top = -1, from = 0, to = 0;
  for (int y = 0; y <= kScreenHeight; ++y) {
    int rowFrom = 0, rowTo = 0;
    const bool sent = y < kScreenHeight && put[static_cast<size_t>(y)];
    if (sent) span(y, rowFrom, rowTo);
    if (top >= 0 && (!sent || rowFrom != from || rowTo != to)) {
      send(top, y, from, to);
      top = -1;
    }
    if (sent && top < 0) {
      top = y;
      from = rowFrom;
      to = rowTo;
    }
  }
  xRows_.Flush();
}

// The last picture again, into window pixels that are new or were lost.
void SdlHost::Render() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  composer_.Redraw([&](int y, const uint32_t* row) { PutRow(surface, y, row); });
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  surfaceStale_ = false;
  SDL_UpdateWindowSurface(window_);
}

// Row y of the picture into the locked window, each pixel magnified to
// scale x scale, cut to the window where it is smaller.
void SdlHost::PutRow(SDL_Surface* surface, int y, const uint32_t* row) {
  const int scale = view_.scale;
  const int bytes = surface->format->BytesPerPixel;
  const bool direct = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                      surface->format->format == SDL_PIXELFORMAT_RGB888;
  const int skip = std::max(0, -view_.offsetX);
  const int left = std::max(0, view_.offsetX);
  const int width = std::min(kScreenWidth * scale - skip, surface->w - left);
  if (width <= 0) return;
  if (scale > 1) {
    for (int x = 0; x < kScreenWidth; ++x) std::fill_n(&scaledRow_[static_cast<size_t>(x * scale)], scale, row[x]);
    row = scaledRow_.data();
  }
  for (int k = 0; k < scale; ++k) {
    const int outY = view_.offsetY + y * scale + k;
    if (outY < 0 || outY >= surface->h) continue;
    auto* out = static_cast<uint8_t*>(surface->pixels) + outY * surface->pitch + left * bytes;
    if (direct) {
      std::memcpy(out, row + skip, static_cast<size_t>(width) * 4);
    } else {
      SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, row + skip, width * 4, surface->format->format, out,
                        surface->pitch);
    }
  }
}

void SdlHost::SetTitle(const std::string& title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlHost::Tone(uint16_t frequency) {
  if (frequency != 0 && audio_ == 0 && !OpenAudio()) return;
  frequency_ = frequency;
  if (audio_ != 0) SDL_PauseAudioDevice(audio_, frequency == 0);
}

bool SdlHost::OpenAudio() {
  if (audioFailed_) return false;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlHost::FillAudio;
  want.userdata = this;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  }
  audioFailed_ = audio_ == 0;
  return !audioFailed_;
}

void SdlHost::FillAudio(void* self, Uint8* stream, int len) {
  auto& host = *static_cast<SdlHost*>(self);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const int count = len / static_cast<int>(sizeof(int16_t));
  const uint16_t frequency = host.frequency_;
  if (frequency == 0) {
    std::memset(stream, 0, static_cast<size_t>(len));
    return;
  }
  const uint32_t period = kAudioRate / frequency > 1 ? static_cast<uint32_t>(kAudioRate / frequency) : 2;
  for (int i = 0; i < count; ++i) {
    host.phase_ = (host.phase_ + 1) % period;
    samples[i] = host.phase_ < period / 2 ? kToneAmplitude : -kToneAmplitude;
  }
}

}  // namespace

std::unique_ptr<Host> MakeSdlHost() { return std::make_unique<SdlHost>(); }

}  // namespace platform
