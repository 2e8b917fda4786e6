#include "editor/file_name_display.h"

#include "screen/panels.h"

void ShowFileName(const std::string& text) {
  DrawPanel(475, 248, 115, 36, 2, 2);
  DrawLabel(501, 264, text, 0);
}
