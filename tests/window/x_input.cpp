// Pointer input as exactly timed as X allows, through the XTest extension:
// each argument is one action, and the actions between two waits reach the
// server in one flush, as changes a user makes in one instant do.
//   x_input move:X,Y down:1 down:3 wait:50 up:1 up:3
// Buttons are X's: 1 left, 2 middle, 3 right.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool Act(Display* display, const char* action) {
  int a = 0, b = 0;
  if (std::sscanf(action, "move:%d,%d", &a, &b) == 2) return XTestFakeMotionEvent(display, -1, a, b, CurrentTime);
  if (std::sscanf(action, "down:%d", &a) == 1) return XTestFakeButtonEvent(display, static_cast<unsigned>(a), True, CurrentTime);
  if (std::sscanf(action, "up:%d", &a) == 1) return XTestFakeButtonEvent(display, static_cast<unsigned>(a), False, CurrentTime);
  if (std::sscanf(action, "wait:%d", &a) == 1) {
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(a));
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_input: cannot open display\n");
    return 1;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "x_input: the display has no XTest extension\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (!Act(display, argv[i])) {
      std::fprintf(stderr, "x_input: not an action: %s\n", argv[i]);
      return 2;
    }
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
