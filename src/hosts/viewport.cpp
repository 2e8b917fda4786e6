#include "hosts/viewport.h"

#include <algorithm>

#include "machine/graphics.h"

namespace platform {
namespace {

// Left of or above the picture, division rounds towards 0 and the clamp
// gives 0 either way.
int16_t ToScreen(int windowPos, int offset, int scale, int size) {
  return static_cast<int16_t>(std::clamp((windowPos - offset) / scale, 0, size - 1));
}

}  // namespace

Viewport FitViewport(int width, int height) {
  Viewport view;
  view.scale = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
  view.offsetX = (width - kScreenWidth * view.scale) / 2;
  view.offsetY = (height - kScreenHeight * view.scale) / 2;
  return view;
}

ScreenPoint WindowToScreen(const Viewport& view, int windowX, int windowY) {
  return {ToScreen(windowX, view.offsetX, view.scale, kScreenWidth),
          ToScreen(windowY, view.offsetY, view.scale, kScreenHeight)};
}

}  // namespace platform
