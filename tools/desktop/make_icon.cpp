#include <iostream>

#include "controls/icon_button.h"
#include "platform/machine.h"
#include "platform/png_io.h"
#include "platform/scripted_host.h"

// Renders the desktop icon from the editor's own art: the Fill tool's button
// as the tool bar draws it, on a machine of its own, without its black
// outline, magnified to 48 x 48. Sprite files come from the current
// directory (or are the built-in ones).

namespace {

constexpr int kMagnify = 2;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kalder_icon OUT.png\n";
    return 2;
  }
  platform::ScriptedHost host;
  platform::Machine machine(host);
  platform::UseMachine(&machine);
  machine.graphics().InitGraph(platform::kDetect, "C:\\BP\\BGI");
  IconButton button;
  button.Init(0, 0, 0, 0, "FILL.SPR");

  platform::IndexedImage icon;
  icon.width = (button.x2 - button.x1) * kMagnify;
  icon.height = (button.y2 - button.y1) * kMagnify;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      icon.pixels.push_back(machine.graphics().Pixel(button.x1 + 1 + x / kMagnify, button.y1 + 1 + y / kMagnify));
    }
  }
  if (!platform::WritePng(argv[1], icon)) {
    std::cerr << "kalder_icon: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
