#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "editor/grid.h"
#include "hosts/compose_frame.h"
#include "machine/ega_palette.h"
#include "machine/graphics.h"
#include "support/fresh_machine.h"

namespace {

// A frame of a drag over the edit grid as a host composes it into its own
// picture (the page's image): the pointer moves a pixel over a screen
// drawn full, and with Arg(1) one grid cell is painted too. Only the rows
// video memory marked are looked at.
void BM_ComposeDragFrame(benchmark::State& state) {
  const bool paints = state.range(0) == 1;
  state.SetLabel(paints ? "composing a frame, a cell painted and the pointer moved"
                        : "composing a frame, only the pointer moved");
  FreshMachine m;
  for (int16_t y = 0; y < platform::kScreenHeight; ++y) {
    for (int16_t x = 0; x < platform::kScreenWidth; ++x) m.graphics.SetPixel(x, y, static_cast<uint8_t>((x / 7 + y) % 16));
  }
  std::vector<uint32_t> picture(platform::kScreenWidth * platform::kScreenHeight);
  const auto put = [&](int y, const uint32_t* row) {
    std::copy_n(row, platform::kScreenWidth, picture.begin() + y * platform::kScreenWidth);
  };
  platform::FrameComposer composer(platform::kEgaArgb);
  int first = 0, last = 0;
  static_cast<void>(composer.Update(m.graphics.Pixels(), m.graphics.TakeChangedRows(), {true, 100, 100}, put, first, last));
  int16_t x = 100;
  uint16_t colour = 0;
  for (auto _ : state) {
    if (paints) {
      colour ^= 15;
      m.graphics.SetFillStyle(platform::kSolidFill, colour);
      m.graphics.Bar(kGridLeft + 1, kGridTop + 1, kGridLeft + kCellWidth - 1, kGridTop + kCellHeight - 1);
    }
    x = static_cast<int16_t>(x == 100 ? 101 : 100);
    benchmark::DoNotOptimize(
        composer.Update(m.graphics.Pixels(), m.graphics.TakeChangedRows(), {true, x, 100}, put, first, last));
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_ComposeDragFrame)->Arg(0)->Arg(1);

}  // namespace
