#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/browser_event_map.h"
#include "hosts/scripted_host.h"
#include "hosts/sdl_host.h"
#include "machine/ega_palette.h"
#include "machine/graphics.h"
#include "machine/machine.h"
#include "machine/program_end.h"

// The rules every host follows, each a case that takes a host, run on the
// window (under whatever video driver SDL_VIDEODRIVER names: the dummy one
// in the quick run, X under Xvfb in the window run) and on the script. A
// user's hand on each host acts as its source reports it.

namespace {

using platform::InputEvent;
using Kind = InputEvent::Kind;

constexpr const char* kTitle = "Kalder host rules";
constexpr const char* kViewTitle = "Kalder host rules view";
constexpr size_t kPixels = size_t{platform::kScreenWidth} * platform::kScreenHeight;

class RuledHost {
 public:
  virtual ~RuledHost() = default;
  virtual const char* Name() const = 0;
  virtual platform::Host& host() = 0;
  // The user moves the pointer to a screen pixel.
  virtual void UserMoves(int16_t x, int16_t y) = 0;
  // The user presses the left button where the pointer is.
  virtual void UserPresses() = 0;
  // The user clicks faster than anything can take it, fills whatever the
  // host's source queues input in, and then closes the screen's window.
  virtual void UserFloodsThenCloses() = 0;
  virtual void UserClosesPictureView() = 0;
  // The colour the display shows at a screen pixel.
  virtual platform::Rgb Shown(int x, int y) = 0;
};

// The window's events made as SDL makes them from the display's.
class SdlHand : public RuledHost {
 public:
  // Where no driver is named, the dummy one, so the quick run needs no
  // display.
  SdlHand() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    host_ = platform::MakeSdlHost();
    host_->SetTitle(kTitle);
  }
  const char* Name() const override { return "window"; }
  platform::Host& host() override { return *host_; }

  void UserMoves(int16_t x, int16_t y) override {
    x_ = x;
    y_ = y;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(Window(kTitle));
    e.motion.x = x * Scale();
    e.motion.y = y * Scale();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void UserPresses() override { ASSERT_EQ(SDL_PushEvent(Button(true)), 1); }

  // SDL's queue takes no more once it is full, the close included.
  void UserFloodsThenCloses() override {
    UserMoves(100, 100);
    for (bool down = true; SDL_PushEvent(Button(down)) == 1; down = !down) {
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  void UserClosesPictureView() override {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(Window(kViewTitle));
    SDL_PushEvent(&e);
  }
  platform::Rgb Shown(int x, int y) override {
    SDL_Surface* surface = SDL_GetWindowSurface(Window(kTitle));
    if (!surface) return {1, 2, 3};
    SDL_LockSurface(surface);
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * Scale() * surface->pitch;
    uint32_t pixel = 0;
    SDL_memcpy(&pixel, row + x * Scale() * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    platform::Rgb rgb{};
    SDL_GetRGB(pixel, surface->format, &rgb.r, &rgb.g, &rgb.b);
    return rgb;
  }

 private:
  // The host's windows go by their titles.
  static SDL_Window* Window(const char* title) {
    for (uint32_t id = 1; id < 1000; ++id) {
      SDL_Window* window = SDL_GetWindowFromID(id);
      if (window && std::string(SDL_GetWindowTitle(window)) == title) return window;
    }
    return nullptr;
  }
  static int Scale() {
    int width = 0, height = 0;
    SDL_GetWindowSize(Window(kTitle), &width, &height);
    return width / platform::kScreenWidth > 0 ? width / platform::kScreenWidth : 1;
  }
  SDL_Event* Button(bool down) {
    button_ = SDL_Event{};
    button_.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button_.button.windowID = SDL_GetWindowID(Window(kTitle));
    button_.button.button = SDL_BUTTON_LEFT;
    button_.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button_.button.x = x_ * Scale();
    button_.button.y = y_ * Scale();
    return &button_;
  }

  std::unique_ptr<platform::Host> host_;
  int16_t x_ = 0, y_ = 0;
  SDL_Event button_{};
};

class ScriptHand : public RuledHost {
 public:
  ScriptHand() {
    host_.WatchFrames([this](const uint8_t* pixels) { frame_.assign(pixels, pixels + kPixels); });
  }
  const char* Name() const override { return "script"; }
  platform::Host& host() override { return host_; }
  void UserMoves(int16_t x, int16_t y) override { host_.Move(x, y); }
  void UserPresses() override { host_.Press(platform::Button::Left); }
  void UserFloodsThenCloses() override {
    for (int i = 0; i < 20000; ++i) host_.Move(100, 100).Press(platform::Button::Left).Release(platform::Button::Left);
    host_.Close();
  }
  void UserClosesPictureView() override { host_.UserClosesPictureView(); }
  platform::Rgb Shown(int x, int y) override {
    if (frame_.empty()) return {1, 2, 3};
    return platform::kEgaPalette[frame_[static_cast<size_t>(y * platform::kScreenWidth + x)]];
  }

 private:
  platform::ScriptedHost host_;
  std::vector<uint8_t> frame_;
};

using Rule = std::function<void(RuledHost&)>;

// Runs rule on a fresh host of every kind.
void OnEveryHost(const Rule& rule) {
  const std::function<std::unique_ptr<RuledHost>()> hosts[] = {
      [] { return std::make_unique<SdlHand>(); },
      [] { return std::make_unique<ScriptHand>(); },
  };
  for (const auto& make : hosts) {
    const std::unique_ptr<RuledHost> hand = make();
    SCOPED_TRACE(hand->Name());
    rule(*hand);
    hand->host().CloseScreen();
  }
}

// What the host gives while the machine would keep polling and waiting a
// while: the window asks the display for events at most once a millisecond.
std::vector<InputEvent> TakeInput(platform::Host& host) {
  std::vector<InputEvent> events;
  for (int round = 0; round < 20; ++round) {
    for (InputEvent e; host.PollInput(e);) events.push_back(e);
    host.WaitInput(2);
  }
  return events;
}

bool HasMotionTo(const std::vector<InputEvent>& events, int16_t x, int16_t y) {
  for (const InputEvent& e : events) {
    if (e.kind == Kind::Motion && e.x == x && e.y == y) return true;
  }
  return false;
}

bool HasClose(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (e.kind == Kind::Close) return true;
  }
  return false;
}

bool operator==(const platform::Rgb& a, const platform::Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(HostRules, TheScreenOpensAndClosesHarmlesslyTwiceAndDropsItsInputWithIt) {
  OnEveryHost([](RuledHost& h) {
    ASSERT_TRUE(h.host().OpenScreen());
    ASSERT_TRUE(h.host().OpenScreen()) << "opened twice";
    h.UserMoves(11, 12);
    h.host().CloseScreen();
    h.host().CloseScreen();
    ASSERT_TRUE(h.host().OpenScreen()) << "again after closing twice";
    h.UserMoves(21, 22);
    const std::vector<InputEvent> events = TakeInput(h.host());
    EXPECT_FALSE(HasMotionTo(events, 11, 12)) << "input not taken went with the screen";
    EXPECT_TRUE(HasMotionTo(events, 21, 22)) << "the new screen's input comes";
  });
}

// Input comes in its order, and a wait for input without a timeout ends as
// soon as there is some.
TEST(HostRules, InputComesInOrderAndEndsAWait) {
  OnEveryHost([](RuledHost& h) {
    ASSERT_TRUE(h.host().OpenScreen());
    h.UserMoves(30, 40);
    h.UserPresses();
    h.host().WaitInput(platform::Host::kNoTimeout);
    // A real display may add moves of its own, to where its pointer is.
    const std::vector<InputEvent> events = TakeInput(h.host());
    size_t press = 0;
    while (press < events.size() && events[press].kind != Kind::ButtonDown) ++press;
    ASSERT_LT(press, events.size()) << "no press came";
    EXPECT_TRUE(HasMotionTo({events.begin(), events.begin() + static_cast<std::ptrdiff_t>(press)}, 30, 40))
        << "the move came first";
    ASSERT_GT(press, 0u);
    EXPECT_EQ(events[press - 1].kind, Kind::Motion) << "a press comes after a move to where it happened";
    EXPECT_EQ(events[press - 1].x, 30);
    EXPECT_EQ(events[press - 1].y, 40);
  });
}

// However much input the user made before closing the window, the close
// reaches the machine, which ends the program before acting on any of it.
TEST(HostRules, ACloseBehindAFloodEndsTheProgramBeforeAnyOfIt) {
  OnEveryHost([](RuledHost& h) {
    platform::Machine machine(h.host());
    machine.graphics().InitGraph(platform::kDetect, "");
    h.UserFloodsThenCloses();
    bool ended = false;
    uint16_t buttons = 0, x = 0, y = 0;
    try {
      for (int pass = 0; pass < 100 && buttons == 0; ++pass) {
        machine.mouse().Read(buttons, x, y);
        machine.input().EndPass();
      }
    } catch (const platform::ProgramEnd& end) {
      ended = true;
      EXPECT_EQ(end.code, 0);
    }
    EXPECT_TRUE(ended) << "the close did not reach the machine";
    EXPECT_EQ(buttons, 0) << "a click of the flood was acted on";
  });
}

TEST(HostRules, TimeNeverGoesBackAndASleepLastsItsTime) {
  OnEveryHost([](RuledHost& h) {
    const uint32_t start = h.host().NowMs();
    uint32_t last = start;
    for (int i = 0; i < 10; ++i) {
      h.host().SleepMs(3);
      const uint32_t now = h.host().NowMs();
      EXPECT_LT(static_cast<int32_t>(last - now), 1) << "back by " << last - now << " ms";
      last = now;
    }
    EXPECT_GE(last - start, 30u);
  });
}

// A frame is shown before Present returns.
TEST(HostRules, APresentedFrameIsShownAtOnce) {
  OnEveryHost([](RuledHost& h) {
    ASSERT_TRUE(h.host().OpenScreen());
    std::vector<uint8_t> pixels(kPixels, 1);
    pixels[6 * platform::kScreenWidth + 5] = 4;
    h.host().Present(pixels.data(), platform::ChangedRows::All(), platform::PointerImage{});
    EXPECT_TRUE(h.Shown(5, 6) == platform::kEgaPalette[4]);
    EXPECT_TRUE(h.Shown(6, 6) == platform::kEgaPalette[1]);
  });
}

// The picture view shows pictures only while it is open; the user's
// closing it closes no screen and is no close of the program.
TEST(HostRules, ThePictureViewIsTheUsersToCloseAndNoCloseOfTheProgram) {
  OnEveryHost([](RuledHost& h) {
    ASSERT_TRUE(h.host().OpenScreen());
    h.host().OpenPictureView(kViewTitle);
    ASSERT_TRUE(h.host().PictureViewOpen());
    platform::IndexedImage picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {3, 4};
    h.host().ShowPicture(picture);
    h.UserClosesPictureView();
    const std::vector<InputEvent> events = TakeInput(h.host());
    EXPECT_FALSE(h.host().PictureViewOpen());
    EXPECT_FALSE(HasClose(events));
    h.host().ShowPicture(picture);
    h.host().ClosePictureView();
    EXPECT_FALSE(h.host().PictureViewOpen());
  });
}

// The page's part that runs anywhere: with the screen, the map forgets the
// buttons held on the canvas, so a release after it is nobody's, and a
// forgetting twice is harmless.
TEST(HostRules, ThePagesEventsForgetWhatWasHeldWithTheScreen) {
  using Pointer = platform::BrowserEventMap::Pointer;
  const platform::CanvasRect canvas{0, 0, 640, 480};
  platform::BrowserEventMap map;
  std::deque<InputEvent> out;
  map.Mouse(Pointer::Down, 0, 10, 10, canvas, out);
  ASSERT_EQ(out.size(), 2u);
  map.Reset();
  map.Reset();
  out.clear();
  map.Mouse(Pointer::Move, 0, 900, 900, canvas, out);
  map.Mouse(Pointer::Up, 0, 900, 900, canvas, out);
  EXPECT_TRUE(out.empty()) << "the drag went with the screen";
  map.Mouse(Pointer::Down, 0, 20, 20, canvas, out);
  EXPECT_EQ(out.size(), 2u) << "a press on the new screen";
}

}  // namespace
