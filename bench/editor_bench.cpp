#include <benchmark/benchmark.h>

#include "editor/editor_state.h"
#include "editor/fill_tool.h"
#include "editor/grid.h"
#include "platform/machine.h"
#include "platform/scripted_host.h"

namespace {

// The edit grid and slot 1 on a fresh machine, as the editor draws them.
struct EditorGrid {
  platform::ScriptedHost host;
  platform::Machine machine{host};
  EditorGrid() {
    platform::UseMachine(&machine);
    machine.graphics().InitGraph(platform::kDetect, "C:\\BP\\BGI");
    CurrentSlot = 1;
    Slots[1].Init(500, 300, 519, 319);
    BuildGrid(25, 25, 17, 15);
  }
  ~EditorGrid() { platform::UseMachine(nullptr); }
};

// A uniform tile: all 400 cells in one chain, 401 calls deep. Each pass
// fills the whole tile with the other of two colours.
void BM_FloodFillUniformTile(benchmark::State& state) {
  EditorGrid grid;
  for (auto _ : state) {
    const uint8_t target = GridCells[7][13].colour;
    FloodFill(7, 13, target, target == 0 ? 15 : 0);
  }
  state.SetItemsProcessed(state.iterations() * kGridSize * kGridSize);
}
BENCHMARK(BM_FloodFillUniformTile);

void BM_ReloadGrid(benchmark::State& state) {
  EditorGrid grid;
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) grid.machine.graphics().SetPixel(500 + j, 300 + i, (i + j) % 16);
  }
  for (auto _ : state) ReloadGrid();
  state.SetItemsProcessed(state.iterations() * kGridSize * kGridSize);
}
BENCHMARK(BM_ReloadGrid);

}  // namespace
