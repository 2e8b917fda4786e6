#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "tilefile/tile_file_format.h"
#include "hosts/scripted_host.h"
#include "machine/machine.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"

// Every pixel of the twelve slots, as SlotsShown reads them.
using SlotPixels = std::vector<uint8_t>;

// The editor on a throwaway drive whose root holds SET.COL, the sample
// tiles; the file dialog lists it in the first row of its first column.
// The steps are scripted first and run by CloseAndRun.
struct ScriptedEditor {
  TempDrive drive;
  platform::ScriptedHost host;
  platform::Machine machine{host, drive.root};

  ScriptedEditor() {
    const std::vector<uint8_t> bytes = EncodeTileFile(SampleTiles());
    std::ofstream(drive.root + "/SET.COL", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    platform::UseMachine(&machine);
    host.Wait(5);
  }
  ~ScriptedEditor() { platform::UseMachine(nullptr); }

  SlotPixels Shown() { return SlotsShown(); }
  uint8_t Pixel(int x, int y) { return machine.graphics().Pixel(static_cast<int16_t>(x), static_cast<int16_t>(y)); }

  // A pass of the command loop reads the mouse up to 19 times, and a step
  // is recorded in the pass after the release: the wait lets it come.
  ScriptedEditor& Click(int16_t x, int16_t y, platform::Button button = platform::Button::Left) {
    host.Click(x, y, button).Wait(20);
    return *this;
  }
  ScriptedEditor& ClickTool(Tool tool) { return Click(ToolX(tool), kToolY); }
  ScriptedEditor& Undo() {
    host.Ctrl('Z').Wait(5);
    return *this;
  }
  ScriptedEditor& Redo(bool shiftZ = false) {
    if (shiftZ) {
      host.Ctrl('Z', true).Wait(5);
    } else {
      host.Ctrl('Y').Wait(5);
    }
    return *this;
  }
  // Records what the slots show at this point of the script; Expect
  // compares with what into holds by then.
  ScriptedEditor& Remember(SlotPixels& into) {
    host.Check([this, &into] { into = Shown(); });
    return *this;
  }
  ScriptedEditor& Expect(const SlotPixels& expected, const std::string& what) {
    host.Check([this, &expected, what] {
      EXPECT_TRUE(Shown() == expected) << what;
      ExpectGridMatchesSlot();
    });
    return *this;
  }
  int CloseAndRun(const std::string& tileFile = std::string()) {
    host.Close();
    return RunProgram(tileFile);
  }
};

