// How long a click takes to show: the time from a button press handed to
// the X server (XTest, as a real mouse's events enter it) to the moment the
// program's window shows the painted grid cell, read back from the X
// server. It covers the event's way through X and SDL, the editor's pass
// that paints, and the frame presented. Each trial clicks another cell of
// the grid: a white one with the left button (black), a black one with the
// right button (white), with the pointer already resting on it. Given the
// name of the preview window too, it waits for the cell to show there
// instead.
// Usage: input_latency WINDOW-NAME TRIALS [PREVIEW-WINDOW-NAME]
// Prints "<median ms> <worst ms>".
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "grid_places.h"
#include "x_window.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: input_latency WINDOW-NAME TRIALS [PREVIEW-WINDOW-NAME]\n");
    return 2;
  }
  const DrivenWindow w = OpenDrivenWindow("input_latency", argv[1]);
  Display* display = w.display;
  const Window window = w.window;
  const int originX = w.originX, originY = w.originY;

  // Where the painted cell is looked for: in the grid, or in the preview.
  Window shows = window;
  int previewWidth = 0, previewHeight = 0;
  if (argc == 4) {
    shows = FindWindow(display, DefaultRootWindow(display), argv[3]);
    XWindowAttributes attributes;
    if (!shows || !XGetWindowAttributes(display, shows, &attributes)) {
      std::fprintf(stderr, "input_latency: no window %s\n", argv[3]);
      return 1;
    }
    previewWidth = attributes.width;
    previewHeight = attributes.height;
  }
  const int trials = std::atoi(argv[2]);
  std::vector<double> times;
  for (int t = 0; t < trials; ++t) {
    const int side = GridCellsPerSide();
    const int row = t % side, column = (7 * t / side + t) % side;
    const GridCellPlace cell = GridCell(row, column);
    // Probed up and left of the pointer, whose arrow points there from
    // below and to the right.
    int probeX = cell.left + 2, probeY = cell.top + 2;
    if (shows != window) PreviewCellPixel(row, column, previewWidth, previewHeight, probeX, probeY);
    XTestFakeMotionEvent(display, -1, originX + cell.middleX, originY + cell.middleY, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(kSettle);
    const bool white = ShowsColour(display, shows, probeX, probeY, kWhite);
    const unsigned int button = white ? 1 : 3;
    const unsigned long expected = white ? kBlack : kWhite;

    const auto start = std::chrono::steady_clock::now();
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XFlush(display);
    bool shown = false;
    while (std::chrono::steady_clock::now() - start < kTimeout) {
      if (ShowsColour(display, shows, probeX, probeY, expected)) {
        shown = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
    if (!shown) {
      std::fprintf(stderr, "input_latency: cell %d,%d did not change within %.0f ms\n", row, column, ms);
      std::printf("timeout timeout\n");
      return 1;
    }
    times.push_back(ms);
    std::this_thread::sleep_for(kSettle);
  }
  PrintMedianAndWorst(times);
  return 0;
}
