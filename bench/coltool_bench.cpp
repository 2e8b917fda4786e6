#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "tilefile/tile_file_format.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"

namespace {

// coltool's own commands as a user runs them, from file to file: the set
// exported as the largest sheet (slots at scale 64, 2560 x 7680 pixels)
// and that sheet imported back.
void BM_ColtoolExportImportScale64(benchmark::State& state) {
  TempDrive drive;
  std::vector<uint8_t> set = EncodeTileFile(SampleTiles());
  std::ofstream("SET.COL", std::ios::binary)
      .write(reinterpret_cast<const char*>(set.data()), static_cast<std::streamsize>(set.size()));
  for (auto _ : state) {
    if (RunExport({"SET.COL", "sheet.png", "--scale", "64"}) != 0 || RunImport({"sheet.png", "BACK.COL"}) != 0) {
      state.SkipWithError("coltool failed");
    }
  }
  state.SetLabel("coltool export and import of a set at scale 64");
}
BENCHMARK(BM_ColtoolExportImportScale64)->Unit(benchmark::kMillisecond);

}  // namespace
