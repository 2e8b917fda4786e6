#include "editor/error_box.h"

#include "controls/text_button.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/graph.h"
#include "screen/panels.h"
#include "screen/save_under.h"

void ShowError(const std::string& message) {
  const int16_t w = static_cast<int16_t>(8 * message.size());
  const char* const caption = "ERROR !!!";
  MouseHideIfShown();
  SaveUnder(400, 50, 440 + w, 110, caption);
  DrawWindowFrame(400, 50, 440 + w, 110, caption);
  DrawLabel(420, 65, message, 4);
  TextButton ok;
  ok.Init(static_cast<int16_t>(400 + (w + 8) / 2), 80, 5, 5, "Ok");
  MouseShowIfHidden();
  Announce(message);
  for (;; EndPass()) {
    MouseRead();
    if (ok.Hit(1)) break;
  }
  WaitMouseRelease();
  MouseHideIfShown();
  RestoreUnder();
  MouseShowIfHidden();
}
