#include "editor/file_name_display.h"

#include "editor/edit_history.h"
#include "screen/graph.h"
#include "screen/panels.h"

namespace {

// Set by every ShowFileName, the first one at start-up.
std::string ShownName;

}  // namespace

void ShowFileName(const std::string& text) {
  DrawPanel(475, 248, 115, 36, 2, 2);
  DrawLabel(501, 264, text, 0);
  ShownName = text;
  ShowTitle();
}

void ShowTitle() {
  const bool changed = History.Changed();
  SetWindowTitle("Kalder - " + ShownName + (changed ? " *" : ""));
  SetUnsavedWork(changed);
}
