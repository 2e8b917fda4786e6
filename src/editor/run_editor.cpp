#include "editor/run_editor.h"

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/error_box.h"
#include "tilefile/file_messages.h"
#include "editor/file_name_display.h"
#include "editor/fill_tool.h"
#include "editor/grid.h"
#include "editor/move_tool.h"
#include "editor/palette.h"
#include "editor/shortcuts.h"
#include "editor/tile_file.h"
#include "editor/tile_slots.h"
#include "editor/tool_bar.h"
#include "editor/unsaved_work.h"
#include "machine/program_end.h"
#include "editor/tile_preview.h"
#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/graph.h"
#include "screen/panels.h"

namespace {

// The first test that holds acts; each Hit reads the mouse afresh.
void LeftButtonPass() {
  uint8_t row = 0, column = 0;
  if (QuitButton.Hit(1)) {
    QuitCommand();
  } else if (ClearButton.Hit(1)) {
    ClearGrid();
  } else if (SaveButton.Hit(1)) {
    SaveTileSet();
    DropShortcuts();
  } else if (LoadButton.Hit(1)) {
    LoadTileSet();
    DropShortcuts();
  } else if (FillButton.Hit(1)) {
    FillTool();
  } else if (MoveButton.Hit(1)) {
    MoveTool();
  } else if (GridHit(row, column)) {
    PaintIfDifferent(row, column, LeftColour);
  } else if (PaletteHit(row, column)) {
    PickColour(row, column, 1);
  } else {
    for (uint8_t k = 1; k <= kSlotCount; ++k) {
      if (Slots[k].Hit(1) && k != CurrentSlot) {
        SelectSlot(k);
        return;
      }
    }
  }
}

void RightButtonPass() {
  for (uint8_t k = 1; k <= kSlotCount; ++k) {
    if (Slots[k].Hit(2) && k != CurrentSlot) {
      CopyTileTo(k);
      return;
    }
  }
  uint8_t row = 0, column = 0;
  if (GridHit(row, column)) {
    PaintIfDifferent(row, column, RightColour);
  } else if (PaletteHit(row, column)) {
    PickColour(row, column, 2);
  }
}

// The middle button picks a colour from the tile for the left button.
void MiddleButtonPass() {
  uint8_t row = 0, column = 0;
  if (GridHit(row, column)) PickGridColour(row, column);
}

// A file the DOS view cannot name, or only with a path longer than a name
// may be, cannot be opened through it. The file's directory becomes the
// current one, so Save offers the file's name and writes it back there,
// whichever directory the editor was started from.
void OpenStartFile(const std::string& hostPath) {
  const std::string dosPath = DosPath(hostPath);
  if (dosPath.empty() || dosPath.size() > Text::kMax) {
    ShowError(FileErrorMessage(platform::FileError::kCannotOpen));
    return;
  }
  const size_t slash = dosPath.find_last_of('\\');
  // A directory DosPath has just named fails to be entered only when its
  // files cannot be reached either, and opening the file then says so.
  static_cast<void>(ChangeDir(dosPath.substr(0, slash == 2 ? 3 : slash)));
  OpenTileSet(dosPath);
}

// An action lasts from a press until every button is up again: a stroke
// however many cells it paints, a Clear however long it is held.
void CommandLoop() {
  bool held = false;
  do {
    MouseRead();
    const uint8_t code = ButtonCode();
    if (code == 0 && held) RecordChange();
    held = code != 0;
    ShortcutKeys(EditorMode::Command);
    KeepUnsavedWork();
    switch (code) {
      case 0:
        if (MouseState.Middle) MiddleButtonPass();
        break;
      case 1: LeftButtonPass(); break;
      case 2: RightButtonPass(); break;
      default: break;
    }
    RefreshPreview();
    EndPass();
  } while (!QuitRequested);
}

void DrawEditor() {
  QuitRequested = false;
  StartUnsavedWork();
  StartGraphics();
  ClearScreen();
  BuildToolBar();
  ShowFileName(CurrentFileName);
  DrawSlotPanel(kSlotsLeft, kSlotsTop);
  BuildGrid(kGridLeft, kGridTop, kCellWidth, kCellHeight);
  BuildPalette(kPaletteLeft, kPaletteTop);
  DrawColourIndicator(kIndicatorLeft, kIndicatorTop);
  OpenPreviewAsAsked();
  MouseReset();
  MouseShow();
}

// However the run ends, by Quit or by the machine (the window closed, the
// heap run out), what is not saved is copied as it stands.
void RunUntilQuit() {
  try {
    CommandLoop();
  } catch (const platform::ProgramEnd&) {
    EndUnsavedWork();
    throw;
  }
  EndUnsavedWork();
  CloseGraph();
}

}  // namespace

void RunEditor(const std::string& tileFile) {
  DrawEditor();
  if (!tileFile.empty()) OpenStartFile(tileFile);
  // Undo goes back no further than the set the editor starts with.
  StartHistory();
  RunUntilQuit();
}

void RunEditorRecovering() {
  DrawEditor();
  StartHistory();
  if (!RecoverNewestCopy()) ShowError("No unsaved set kept");
  RunUntilQuit();
}

void RunEditorWithSet(const std::string& name, const TileSetImage& set) {
  DrawEditor();
  StartHistory();
  OpenRecoveredSet(Text(name.empty() ? std::string(kUnnamedSet) : name), std::string(), set);
  KeepNoCopyOfSetAsIs();
  RunUntilQuit();
}

void RunEditorRefusing(const std::string& why) {
  DrawEditor();
  StartHistory();
  ShowError(why);
  RunUntilQuit();
}
