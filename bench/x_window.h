#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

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
