// How long an undo or a redo takes to show: the time from the Z or Y key
// going down (Ctrl already held) in the X server, through XTest as a real
// keyboard's events enter it, to the moment the program's window shows the
// grid cell changed back or forth, read back from the X server. It covers
// the key's way through X and SDL, the command loop's pass that answers it,
// the slots and the grid drawn again and the frame presented. One cell is
// painted first; the trials then undo and redo that paint in turn.
// Usage: history_latency WINDOW-NAME TRIALS
// Prints "<median ms> <worst ms>".
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "x_window.h"

namespace {

// Grid cell row 19, column 0: its middle, where the pointer rests, and a
// pixel up and left of it, clear of the pointer's arrow.
constexpr int kCellX = 25 + 8, kCellY = 25 + 15 * 19 + 7;
constexpr int kProbeX = 25 + 2, kProbeY = 25 + 15 * 19 + 2;

bool WaitForColour(Display* display, Window window, unsigned long rgb) {
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < kTimeout) {
    if (ShowsColour(display, window, kProbeX, kProbeY, rgb)) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return false;
}

void Key(Display* display, KeySym key, bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: history_latency WINDOW-NAME TRIALS\n");
    return 2;
  }
  const DrivenWindow w = OpenDrivenWindow("history_latency", argv[1]);
  Display* display = w.display;
  const Window window = w.window;
  XTestFakeMotionEvent(display, -1, w.originX + kCellX, w.originY + kCellY, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(kSettle);

  // The paint to undo and redo: black on white with the left button, white
  // on black with the right one.
  const bool white = ShowsColour(display, window, kProbeX, kProbeY, kWhite);
  const unsigned long before = white ? kWhite : kBlack;
  const unsigned long painted = white ? kBlack : kWhite;
  const unsigned int button = white ? 1 : 3;
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(kSettle);
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  XFlush(display);
  if (!WaitForColour(display, window, painted)) {
    std::fprintf(stderr, "history_latency: the cell was not painted\n");
    std::printf("timeout timeout\n");
    return 1;
  }
  std::this_thread::sleep_for(kSettle);

  const int trials = std::atoi(argv[2]);
  std::vector<double> times;
  for (int t = 0; t < trials; ++t) {
    const bool undo = t % 2 == 0;
    Key(display, XK_Control_L, true);
    std::this_thread::sleep_for(kSettle);
    const auto start = std::chrono::steady_clock::now();
    Key(display, undo ? XK_z : XK_y, true);
    const bool shown = WaitForColour(display, window, undo ? before : painted);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    Key(display, undo ? XK_z : XK_y, false);
    Key(display, XK_Control_L, false);
    if (!shown) {
      std::fprintf(stderr, "history_latency: %s did not show within %.0f ms\n", undo ? "undo" : "redo", ms);
      std::printf("timeout timeout\n");
      return 1;
    }
    times.push_back(ms);
    std::this_thread::sleep_for(kSettle);
  }
  PrintMedianAndWorst(times);
  return 0;
}
