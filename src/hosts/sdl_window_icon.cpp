#include "hosts/sdl_window_icon.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "hosts/app_icon.h"
#include "machine/ega_palette.h"

namespace platform {
namespace {

// Window managers scale the icon for the task bar and the window list; a
// large one keeps the pixel art sharp there.
constexpr int kWindowIconScale = 4;

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  const int size = kAppIconSize * kWindowIconScale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  const std::vector<uint8_t> pixels = AppIcon(kWindowIconScale);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < size; ++x) {
      const uint8_t index = pixels[static_cast<size_t>(y * size + x)];
      row[x] = index == kIconClear ? 0 : kEgaArgb[index & 15];
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace platform
