// Starts a program and reports how long it takes until its window shows a
// given colour at a given point: the time from process start to the first
// frame a user sees. It polls one pixel of the window straight from the X
// server every fraction of a millisecond, so the figure is not blurred by
// screenshot tools.
// Usage: first_frame WINDOW-NAME X Y R G B TIMEOUT-MS PROGRAM
// Prints "<milliseconds> <pid>" and leaves the program running.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "x_window.h"

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: first_frame WINDOW-NAME X Y R G B TIMEOUT-MS PROGRAM\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: cannot open display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXErrors);
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  const unsigned long rgb = std::strtoul(argv[4], nullptr, 0) << 16 | std::strtoul(argv[5], nullptr, 0) << 8 |
                            std::strtoul(argv[6], nullptr, 0);
  const auto timeout = std::chrono::milliseconds(std::atoi(argv[7]));

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    execl(argv[8], argv[8], static_cast<char*>(nullptr));
    _exit(127);
  }
  while (std::chrono::steady_clock::now() - start < timeout) {
    // Looked up afresh each time: SDL may replace its first window by
    // another one when it sets up its renderer.
    const Window window = FindWindow(display, DefaultRootWindow(display), argv[1]);
    if (window && ShowsColour(display, window, x, y, rgb)) {
      const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
      std::printf("%.1f %d\n", elapsed.count(), static_cast<int>(pid));
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  std::fprintf(stderr, "first_frame: no such frame within the timeout\n");
  std::printf("timeout %d\n", static_cast<int>(pid));
  return 1;
}
