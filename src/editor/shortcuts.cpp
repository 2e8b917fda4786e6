#include "editor/shortcuts.h"

#include <utility>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/palette.h"
#include "editor/tile_file.h"
#include "editor/tile_preview.h"
#include "editor/tile_reshape.h"
#include "mouse/mouse_state.h"

namespace {

constexpr uint8_t kEveryMode = static_cast<uint8_t>(EditorMode::Command) | static_cast<uint8_t>(EditorMode::Fill) |
                               static_cast<uint8_t>(EditorMode::Move);
constexpr uint8_t kCommandLoop = static_cast<uint8_t>(EditorMode::Command);

// A reshape counts as a change even when the picture comes out as it was:
// the mode's handles are placed anew either way.
template <void (*Reshape)()>
bool Reshaped() {
  Reshape();
  return true;
}

template <int8_t dx, int8_t dy>
bool Shifted() {
  ShiftTileWrapped(dx, dy);
  return true;
}

bool SwapColours() {
  std::swap(LeftColour, RightColour);
  MouseHideIfShown();
  RefreshIndicatorColours(kIndicatorLeft, kIndicatorTop);
  MouseShowIfHidden();
  return false;
}

// As a click on the button. What was pressed while the dialog was open was
// not meant for the tiles.
bool Save() {
  SaveTileSet();
  DropShortcuts();
  return false;
}
bool Load() {
  LoadTileSet();
  DropShortcuts();
  return true;
}

bool TogglePreviewWindow() {
  TogglePreview();
  return false;
}

}  // namespace

const std::vector<EditorShortcut>& EditorShortcuts() {
  static const std::vector<EditorShortcut> table = {
      {{'Z', false}, "Ctrl+Z", "undo the last change to the tiles", kEveryMode, UndoStep},
      {{'Y', false}, "Ctrl+Y", "redo what was undone", kEveryMode, RedoStep},
      {{'Z', true}, "Ctrl+Shift+Z", "redo what was undone", kEveryMode, RedoStep},
      {{kShortcutLeft, false}, "Ctrl+Left", "shift the tile one pixel left, wrapping around", kEveryMode,
       Shifted<-1, 0>},
      {{kShortcutRight, false}, "Ctrl+Right", "shift the tile one pixel right, wrapping around", kEveryMode,
       Shifted<1, 0>},
      {{kShortcutUp, false}, "Ctrl+Up", "shift the tile one pixel up, wrapping around", kEveryMode, Shifted<0, -1>},
      {{kShortcutDown, false}, "Ctrl+Down", "shift the tile one pixel down, wrapping around", kEveryMode,
       Shifted<0, 1>},
      {{'H', false}, "Ctrl+H", "mirror the tile left to right", kEveryMode, Reshaped<MirrorTileLeftRight>},
      {{'H', true}, "Ctrl+Shift+H", "mirror the tile top to bottom", kEveryMode, Reshaped<MirrorTileTopBottom>},
      {{'R', false}, "Ctrl+R", "turn the tile a quarter turn clockwise", kEveryMode, Reshaped<TurnTileClockwise>},
      {{'R', true}, "Ctrl+Shift+R", "turn the tile a quarter turn anticlockwise", kEveryMode,
       Reshaped<TurnTileAnticlockwise>},
      {{'X', false}, "Ctrl+X", "swap the left and the right colour", kEveryMode, SwapColours},
      {{'S', false}, "Ctrl+S", "Save, as a click on its button", kCommandLoop, Save},
      {{'O', false}, "Ctrl+O", "Load, as a click on its button", kCommandLoop, Load},
      {{'T', false}, "Ctrl+T", "show or hide the preview of the tiles as they tile", kEveryMode, TogglePreviewWindow},
  };
  return table;
}

bool ShortcutKeys(EditorMode mode) {
  if (ButtonCode() != 0) return false;
  bool changed = false;
  Shortcut key;
  while (TakeShortcut(key)) {
    for (const EditorShortcut& entry : EditorShortcuts()) {
      if (entry.key.key != key.key || entry.key.shift != key.shift) continue;
      if (entry.modes & static_cast<uint8_t>(mode)) changed = entry.act() || changed;
      break;
    }
  }
  return changed;
}
