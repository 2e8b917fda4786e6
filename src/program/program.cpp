/*
 * Runs the editor in whichever way is asked and yields the exit code. Each entry point hands its
 * way of starting to Run, which brings up the layers first and, once the editor ends, reports on
 * stderr what became of unsaved work.
 */
#include "program/program.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>

#include "editor/run_editor.h"
#include "editor/unsaved_work.h"
#include "machine/program_end.h"
#include "program/shell_quote.h"
#include "program/start_layers.h"

namespace {

int Run(const std::function<void()>& editor) {
  int code = 0;
  try {
    StartLayers();
    editor();
  } catch (const platform::ProgramEnd& end) {
    code = end.code;
  }
  // Reached after a normal return and a ProgramEnd alike; a loss is reported ahead of any copy.
  const std::string& copy = UnsavedCopy();
  if (UnsavedWorkLost()) {
    std::fprintf(stderr, "kalder: the unsaved set could not be kept in %s\n", ShellQuoted(CopyFolder().Path()).c_str());
  } else if (!copy.empty()) {
    std::fprintf(stderr, "kalder: the unsaved set is kept in %s; kalder --recover opens it\n", ShellQuoted(copy).c_str());
  }
  return code;
}

}  // namespace

int RunProgram(const std::string& tileFile) {
  return Run([&] { RunEditor(tileFile); });
}

int RunProgramRecovering() { return Run(RunEditorRecovering); }

int RunProgramWithSet(const SharedSet& set) {
  TileSetImage slots;
  for (size_t i = 0; i < set.images.size(); ++i) {
    // Image i goes to offset i * kTileImageBytes: image 0 at 0, image 2 at twice that size.
    std::copy(set.images[i].begin(), set.images[i].end(), slots.begin() + static_cast<std::ptrdiff_t>(i * kTileImageBytes));
  }
  return Run([&] { RunEditorWithSet(set.name, slots); });
}

int RunProgramRefusing(const std::string& why) {
  return Run([&] { RunEditorRefusing(why); });
}
