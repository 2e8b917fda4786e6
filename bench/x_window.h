#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Looking at a program's window straight from the X server, for the
// window benchmarks.

inline int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // the window may vanish or be unmapped

// The first window below parent titled name, or name and " - " and what it
// shows (the editor names its tile set there), or 0.
inline Window FindWindow(Display* display, Window parent, const char* name) {
  Window root, up, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title) {
      const size_t n = std::strlen(name);
      if (std::strncmp(title, name, n) == 0 && (title[n] == '\0' || std::strncmp(title + n, " - ", 3) == 0)) {
        found = children[i];
      }
      XFree(title);
    }
    if (!found) found = FindWindow(display, children[i], name);
  }
  if (children) XFree(children);
  return found;
}

// Whether the window's pixel x, y shows rgb (0xRRGGBB).
inline bool ShowsColour(Display* display, Window window, int x, int y, unsigned long rgb) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const bool match = (XGetPixel(image, 0, 0) & 0xFFFFFF) == rgb;
  XDestroyImage(image);
  return match;
}

constexpr unsigned long kBlack = 0x000000;
constexpr unsigned long kWhite = 0xFFFFFF;
// Time for the program to take in an input before the next, and how long a
// change may take to show before a trial counts as lost.
const auto kSettle = std::chrono::milliseconds(60);
const auto kTimeout = std::chrono::seconds(2);

// The window a latency benchmark drives, with its corner on the screen.
struct DrivenWindow {
  Display* display = nullptr;
  Window window = 0;
  int originX = 0;
  int originY = 0;
};

// The window titled name on the default display; the tool ends with a
// message when there is none.
inline DrivenWindow OpenDrivenWindow(const char* tool, const char* name) {
  DrivenWindow w;
  w.display = XOpenDisplay(nullptr);
  if (!w.display) {
    std::fprintf(stderr, "%s: cannot open display\n", tool);
    std::exit(1);
  }
  XSetErrorHandler(IgnoreXErrors);
  w.window = FindWindow(w.display, DefaultRootWindow(w.display), name);
  if (!w.window) {
    std::fprintf(stderr, "%s: no window %s\n", tool, name);
    std::exit(1);
  }
  Window child;
  XTranslateCoordinates(w.display, w.window, DefaultRootWindow(w.display), 0, 0, &w.originX, &w.originY, &child);
  return w;
}

inline double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A latency benchmark's result line: "<median ms> <worst ms>".
inline void PrintMedianAndWorst(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%.1f %.1f\n", times[times.size() / 2], times.back());
}
