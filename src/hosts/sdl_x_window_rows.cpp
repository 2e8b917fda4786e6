#include "hosts/sdl_x_window_rows.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include "hosts/sdl_x_window.h"

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
struct SdlXWindowRows::XWindow {
  Display* display;
  Window window;
  Visual* visual;
  int depth;
  GC gc;
  int bitsPerPixel;

  ~XWindow() { XFreeGC(display, gc); }
};

SdlXWindowRows::SdlXWindowRows() = default;
SdlXWindowRows::~SdlXWindowRows() = default;

void SdlXWindowRows::Attach(SDL_Window* window) {
  x_.reset();
  const XWindowOf x = X11WindowOf(window);
  if (!x.display) return;
  Display* display = x.display;
  const Window xWindow = x.window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xWindow, &attributes)) return;
  int bitsPerPixel = 0;
  int count = 0;
  if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count)) {
    for (int i = 0; i < count; ++i) {
      if (formats[i].depth == attributes.depth) bitsPerPixel = formats[i].bits_per_pixel;
    }
    XFree(formats);
  }
  GC gc = XCreateGC(display, xWindow, 0, nullptr);
  if (!gc) return;
  x_.reset(new XWindow{display, xWindow, attributes.visual, attributes.depth, gc, bitsPerPixel});
}

// SDL made the pixels in the visual's form, four bytes each; any other is
// left to it.
bool SdlXWindowRows::Takes(const SDL_Surface& surface) const {
  if (!x_ || x_->bitsPerPixel != 32) return false;
  const SDL_PixelFormat& format = *surface.format;
  const Visual& visual = *x_->visual;
  return format.BytesPerPixel == 4 && format.Rmask == visual.red_mask && format.Gmask == visual.green_mask &&
         format.Bmask == visual.blue_mask;
}

void SdlXWindowRows::Put(const SDL_Surface& surface, const SDL_Rect& rect) {
  XImage image{};
  image.width = surface.w;
  image.height = surface.h;
  image.format = ZPixmap;
  image.data = static_cast<char*>(surface.pixels);
  image.byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = MSBFirst;
  image.bitmap_pad = 32;
  image.depth = x_->depth;
  image.bytes_per_line = surface.pitch;
  image.bits_per_pixel = 32;
  image.red_mask = x_->visual->red_mask;
  image.green_mask = x_->visual->green_mask;
  image.blue_mask = x_->visual->blue_mask;
  if (!XInitImage(&image)) return;
  XPutImage(x_->display, x_->window, x_->gc, &image, rect.x, rect.y, rect.x, rect.y, static_cast<unsigned>(rect.w),
            static_cast<unsigned>(rect.h));
}

void SdlXWindowRows::Flush() { XFlush(x_->display); }
#else
struct SdlXWindowRows::XWindow {};

SdlXWindowRows::SdlXWindowRows() = default;
SdlXWindowRows::~SdlXWindowRows() = default;
void SdlXWindowRows::Attach(SDL_Window*) {}
bool SdlXWindowRows::Takes(const SDL_Surface&) const { return false; }
void SdlXWindowRows::Put(const SDL_Surface&, const SDL_Rect&) {}
void SdlXWindowRows::Flush() {}
#endif

}  // namespace platform
