#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <vector>

#include "controls/built_in_sprites.h"
#include "controls/sprite.h"
#include "editor/edit_history.h"
#include "editor/shortcuts.h"
#include "editor/editor_state.h"
#include "editor/fill_tool.h"
#include "editor/grid.h"
#include "machine/machine.h"
#include "hosts/scripted_host.h"
#include "scripted_run.h"
#include "screen/graph.h"
#include "support/editor_places.h"
#include "support/fresh_machine.h"
#include "support/temp_drive.h"

namespace {

// The edit grid and slot 1 on a fresh machine, as the editor draws them.
struct EditorGrid {
  FreshMachine m;
  platform::Machine& machine = m.machine;
  EditorGrid() { PlaceGridOverSlotOne(); }
};

// One pass of the command loop, in the whole program. Idle, a pass is one
// mouse read. With the left button held over a cell already in the left
// colour it is the read and the six tool button tests, each a read of its
// own, before the grid test finds nothing to paint. Every read that finds
// no input advances the virtual clock by a millisecond, so the timed
// stretch holds its virtual milliseconds / reads-per-pass passes.
void BM_CommandLoopPass(benchmark::State& state) {
  const bool held = state.range(0) == 1;
  const uint32_t readsPerPass = held ? 7 : 1;
  constexpr uint32_t kPasses = 2000;
  state.SetLabel(held ? "command loop pass, button held on the grid" : "command loop pass, idle");
  double passes = 0;
  for (auto _ : state) {
    ScriptedRun run;
    run.host.Move(GridCellX(3), GridCellY(2));
    if (held) run.host.Press(platform::Button::Left).Wait(20);
    run.Start();
    run.host.Wait(readsPerPass * kPasses);
    run.Stop();
    if (held) run.host.Release(platform::Button::Left);
    state.SetIterationTime(run.Run());
    passes += run.VirtualMs() / readsPerPass;
  }
  state.counters["op_time"] = OpTime(passes);
}
BENCHMARK(BM_CommandLoopPass)->Arg(0)->Arg(1)->UseManualTime();

void BM_PaintCell(benchmark::State& state) {
  EditorGrid grid;
  uint8_t colour = 0;
  for (auto _ : state) {
    PaintCell(7, 13, colour);
    colour ^= 15;
  }
  state.SetLabel("PaintCell, one cell and its slot pixel");
}
BENCHMARK(BM_PaintCell);

// A uniform tile: all 400 cells in one chain, 401 calls deep, the deepest a
// fill goes. Each pass fills the whole tile with the other of two colours.
void BM_FloodFillUniformTile(benchmark::State& state) {
  EditorGrid grid;
  for (auto _ : state) {
    const uint8_t target = GridCells[7][13].colour;
    FloodFill(7, 13, target, target == 0 ? 15 : 0);
  }
  state.SetItemsProcessed(state.iterations() * kGridSize * kGridSize);
  state.SetLabel("FloodFill of a uniform tile (worst case)");
}
BENCHMARK(BM_FloodFillUniformTile);

void BM_ReloadGrid(benchmark::State& state) {
  EditorGrid grid;
  for (int16_t i = 0; i < kGridSize; ++i) {
    for (int16_t j = 0; j < kGridSize; ++j) {
      grid.machine.graphics().SetPixel(SlotLeft(1) + j, SlotTop(1) + i, static_cast<uint8_t>((i + j) % 16));
    }
  }
  for (auto _ : state) ReloadGrid();
  state.SetItemsProcessed(state.iterations() * kGridSize * kGridSize);
  state.SetLabel("ReloadGrid, 400 cells from the slot");
}
BENCHMARK(BM_ReloadGrid);

void BM_GetImageOfSlot(benchmark::State& state) {
  EditorGrid grid;
  const Region& slot = Slots[1];
  std::vector<uint8_t> record(ImageSize(slot.x1, slot.y1, slot.x2, slot.y2));
  for (auto _ : state) {
    GetImage(slot.x1, slot.y1, slot.x2, slot.y2, record.data());
    benchmark::DoNotOptimize(record.data());
  }
  state.SetLabel("GetImage of a 20 x 20 slot");
}
BENCHMARK(BM_GetImageOfSlot);

void BM_PutImageOfSlot(benchmark::State& state) {
  EditorGrid grid;
  const Region& slot = Slots[1];
  std::vector<uint8_t> record(ImageSize(slot.x1, slot.y1, slot.x2, slot.y2));
  GetImage(slot.x1, slot.y1, slot.x2, slot.y2, record.data());
  for (auto _ : state) PutImage(SlotLeft(2), SlotTop(2), record.data(), kCopyPut);
  state.SetLabel("PutImage of a 20 x 20 slot");
}
BENCHMARK(BM_PutImageOfSlot);

// The Fill tool's sprite file read from the current directory through the
// disk, as the tool bar reads its icons.
void BM_ReadSpriteFile(benchmark::State& state) {
  TempDrive drive;
  const BuiltInFile* fill = FindBuiltInSprite("FILL.SPR");
  std::FILE* file = std::fopen((drive.root + "/FILL.SPR").c_str(), "wb");
  std::fwrite(fill->data, 1, fill->size, file);
  std::fclose(file);
  platform::ScriptedHost host;
  platform::Machine machine(host, drive.root);
  platform::UseMachine(&machine);
  Sprite sprite;
  for (auto _ : state) {
    sprite.Load("FILL.SPR");
    benchmark::DoNotOptimize(sprite.cells);
  }
  platform::UseMachine(nullptr);
  state.SetLabel("reading a sprite file (FILL.SPR)");
}
BENCHMARK(BM_ReadSpriteFile);

// The twelve slots where the editor puts them, a picture in each (slot 1
// all black), the grid showing slot 1, and the history started on them.
struct EditorSlots : EditorGrid {
  EditorSlots() {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 6; ++j) {
        const uint8_t k = static_cast<uint8_t>(6 * i + j + 1);
        const int16_t x1 = SlotLeft(k), y1 = SlotTop(k);
        Slots[k].Init(x1, y1, x1 + kGridSize - 1, y1 + kGridSize - 1);
        for (int16_t y = 0; y < kGridSize; ++y) {
          for (int16_t x = 0; x < kGridSize; ++x) {
            machine.graphics().SetPixel(x1 + x, y1 + y, static_cast<uint8_t>((x * i + y * j) % 16));
          }
        }
      }
    }
    ReloadGrid();
    StartHistory();
  }
};

// What the editor does when an action ends: the twelve slot images read and
// compared with the last step, and kept as a new one, the oldest dropped
// once 100 are kept.
void BM_RecordChange(benchmark::State& state) {
  EditorSlots slots;
  uint8_t colour = 0;
  for (auto _ : state) {
    PaintCell(4, 4, colour);
    colour ^= 15;
    RecordChange();
  }
  state.SetLabel("RecordChange, a step of 12 slot images kept");
}
BENCHMARK(BM_RecordChange);

// Ctrl+Z and Ctrl+Y in turn, as the command loop answers them: all twelve
// slots and the grid drawn again.
void BM_UndoRedo(benchmark::State& state) {
  EditorSlots slots;
  PaintCell(4, 4, 15);  // on slot 1's black
  RecordChange();
  bool undo = true;
  for (auto _ : state) {
    slots.machine.keyboard().PushShortcut(undo ? 'Z' : 'Y', false);
    ShortcutKeys(EditorMode::Command);
    undo = !undo;
  }
  state.SetLabel("undo or redo of a step, slots and grid drawn");
}
BENCHMARK(BM_UndoRedo);

// The memory the history takes from the C++ heap for 100 steps, as the
// allocator counts it; none of it from the emulated machine's heap.
void BM_HistoryMemory(benchmark::State& state) {
  EditorSlots slots;
  double bytes = 0;
  uint8_t colour = 15;  // slot 1 is black at first
  for (auto _ : state) {
    state.PauseTiming();
    StartHistory();
    const size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int step = 0; step < 100; ++step) {
      PaintCell(static_cast<uint8_t>(step / kGridSize), static_cast<uint8_t>(step % kGridSize), colour);
      RecordChange();
    }
    bytes = static_cast<double>(mallinfo2().uordblks - before);
    colour ^= 15;
  }
  state.counters["bytes"] = bytes;
  state.SetLabel("memory of 100 undo steps");
}
BENCHMARK(BM_HistoryMemory);

}  // namespace
