#include "platform/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <deque>
#include <vector>

#include "platform/app_icon.h"
#include "platform/compose_frame.h"
#include "platform/ega_palette.h"
#include "platform/graphics.h"
#include "platform/sdl_event_map.h"
#include "platform/viewport.h"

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

// Window managers scale the icon for the task bar and the window list; a
// large one keeps the pixel art sharp there.
constexpr int kWindowIconScale = 4;

void SetWindowIcon(SDL_Window* window) {
  const int size = kAppIconSize * kWindowIconScale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  const std::vector<uint8_t> pixels = AppIcon(kWindowIconScale);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < size; ++x) {
      const uint8_t index = pixels[static_cast<size_t>(y * size + x)];
      if (index == kIconClear) {
        row[x] = 0;
      } else {
        const Rgb& c = kEgaPalette[index & 15];
        row[x] = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
      }
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

class SdlHost : public Host {
 public:
  SdlHost() : indices_(kScreenWidth * kScreenHeight) {}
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
  void Present(const uint8_t* pixels, const PointerImage& pointer) override;
  uint32_t NowMs() override { return SDL_GetTicks(); }
  void SleepMs(uint32_t ms) override;
  void Tone(uint16_t frequency) override;
  void SetTitle(const std::string& title) override;

 private:
  void Handle(const SDL_Event& event);
  void PumpEvents();
  void FlushFrame();
  void Render();
  void UpdateViewport();
  void ToggleFullScreen();
  bool OpenAudio();
  static void FillAudio(void* self, Uint8* stream, int len);

  uint32_t lastPumpMs_ = 0;
  bool videoUp_ = false;
  std::string title_ = "Kalder";
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Viewport view_;
  std::deque<InputEvent> pending_;
  // The last picture presented; it becomes ARGB, straight into the
  // texture, only when it is shown. A
  // picture arriving sooner than one display frame after the last is held
  // back and shown when that time has come, in place of those between.
  std::vector<uint8_t> indices_;
  PointerImage pointer_;
  FrameComposer composer_;
  bool frameWaiting_ = false;
  uint32_t framePeriodMs_ = 16;
  uint32_t lastRenderMs_ = 0;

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
  if (!videoUp_ && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoUp_ = true;

  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = FitViewport(usable.w, usable.h).scale;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    framePeriodMs_ = 1000 / mode.refresh_rate;
  }

  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_) {
    SetWindowIcon(window_);
    // Unmagnified, a frame is one copy that SDL's own software renderer does
    // cheaply; the GPU pays only when it scales. (Without a GPU, OpenGL is a
    // CPU rasteriser that costs far more to start and to run.)
    if (scale == 1) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, scale == 1 ? SDL_RENDERER_SOFTWARE : 0);
  }
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  if (!texture_) {
    CloseScreen();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  UpdateViewport();
  std::fill(indices_.begin(), indices_.end(), 0);
  pointer_ = PointerImage{};
  composer_.Invalidate();
  Render();
  return true;
}

void SdlHost::CloseScreen() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  pending_.clear();
  frameWaiting_ = false;
}

void SdlHost::UpdateViewport() {
  int w = kScreenWidth, h = kScreenHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  view_ = FitViewport(w, h);
}

void SdlHost::ToggleFullScreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::Handle(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
    if (!event.key.repeat) ToggleFullScreen();
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateViewport();
        Render();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        Render();
        break;
      default:
        break;
    }
  } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    composer_.Invalidate();
    Render();
  }
  TranslateSdlEvent(event, view_, pending_);
}

// Asking the display for events costs far more than a read of the program;
// once a millisecond is as often as input can matter.
void SdlHost::PumpEvents() {
  const uint32_t now = SDL_GetTicks();
  if (now == lastPumpMs_) return;
  lastPumpMs_ = now;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

bool SdlHost::PollInput(InputEvent& event) {
  if (!window_) return false;
  FlushFrame();
  if (pending_.empty()) PumpEvents();
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlHost::WaitInput(uint32_t timeoutMs) {
  // Without a window there is no input to wait for: the program reads the
  // mouse once before it starts graphics, and must not be held up there.
  if (!window_) return;
  FlushFrame();
  if (frameWaiting_) {
    // Wake in time to show the frame held back.
    const uint32_t due = lastRenderMs_ + framePeriodMs_ - SDL_GetTicks();
    if (due < timeoutMs) timeoutMs = due;
  }
  SDL_Event event;
  const bool arrived = timeoutMs == kNoTimeout ? SDL_WaitEvent(&event) == 1
                                               : SDL_WaitEventTimeout(&event, static_cast<int>(timeoutMs)) == 1;
  if (arrived) Handle(event);
  FlushFrame();
}

// A frame held back is shown when its time comes, not after the sleep.
void SdlHost::SleepMs(uint32_t ms) {
  if (frameWaiting_) {
    const uint32_t due = lastRenderMs_ + framePeriodMs_ - SDL_GetTicks();
    if (due < ms) {
      SDL_Delay(due);
      FlushFrame();
      ms -= due;
    }
  }
  SDL_Delay(ms);
}

void SdlHost::Present(const uint8_t* pixels, const PointerImage& pointer) {
  if (!window_) return;
  std::memcpy(indices_.data(), pixels, indices_.size());
  pointer_ = pointer;
  frameWaiting_ = true;
  FlushFrame();
}

void SdlHost::FlushFrame() {
  if (frameWaiting_ && SDL_GetTicks() - lastRenderMs_ >= framePeriodMs_) Render();
}

void SdlHost::Render() {
  frameWaiting_ = false;
  lastRenderMs_ = SDL_GetTicks();
  int first = 0, last = 0;
  if (composer_.Update(indices_.data(), pointer_, first, last)) {
    const SDL_Rect rows{0, first, kScreenWidth, last - first + 1};
    SDL_UpdateTexture(texture_, &rows, composer_.Argb() + first * kScreenWidth, kScreenWidth * 4);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{view_.offsetX, view_.offsetY, kScreenWidth * view_.scale,
                        kScreenHeight * view_.scale};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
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
  const uint32_t period = kAudioRate / frequency > 1 ? kAudioRate / frequency : 2;
  for (int i = 0; i < count; ++i) {
    host.phase_ = (host.phase_ + 1) % period;
    samples[i] = host.phase_ < period / 2 ? kToneAmplitude : -kToneAmplitude;
  }
}

}  // namespace

std::unique_ptr<Host> MakeSdlHost() { return std::make_unique<SdlHost>(); }

}  // namespace platform
