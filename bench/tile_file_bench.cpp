#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tilefile/tile_file_format.h"
#include "editor/recovery_copy.h"
#include "machine/file_bytes.h"
#include "scripted_run.h"
#include "support/editor_places.h"
#include "support/sample_tiles.h"
#include "support/temp_drive.h"

namespace {

// The tile file layer on its own: the twelve records encoded and written
// through the atomic path (a temporary file, flushed to the disk, renamed
// over the old one), and read back and checked.
void BM_SaveTileFile(benchmark::State& state) {
  TempDrive drive;
  const TileImages images = SampleTiles();
  const std::string path = drive.root + "/TILES.COL";
  for (auto _ : state) {
    if (!platform::WriteFileAtomically(path, EncodeTileFile(images)).Ok()) {
      state.SkipWithError("the tile file could not be written");
    }
  }
  state.SetLabel("saving a tile file (format, atomic write)");
}
BENCHMARK(BM_SaveTileFile)->Unit(benchmark::kMicrosecond);

void BM_LoadTileFile(benchmark::State& state) {
  TempDrive drive;
  const std::string path = drive.root + "/TILES.COL";
  if (!platform::WriteFileAtomically(path, EncodeTileFile(SampleTiles())).Ok()) {
    state.SkipWithError("the tile file could not be written");
    return;
  }
  for (auto _ : state) {
    platform::ReadableFile source;
    if (!source.Open(path).Ok()) state.SkipWithError("the tile file did not open");
    const platform::ErrorOr<TileFile> file = DecodeTileFile(source);
    if (!file.Ok()) state.SkipWithError("the tile file did not read back");
    benchmark::DoNotOptimize(file);
  }
  state.SetLabel("loading a tile file (read, check)");
}
BENCHMARK(BM_LoadTileFile)->Unit(benchmark::kMicrosecond);

// The copy of unsaved work brought up to date, as after every change, in a
// state folder that holds 10,000 other programs' .col files beside it.
void BM_KeepUnsavedCopy(benchmark::State& state) {
  TempDrive drive;
  for (int i = 0; i < 10000; ++i) drive.MakeFile("kalder/other-" + std::to_string(i) + ".col");
  const RecoveryFolder copies(drive.root + "/kalder");
  HeldCopy copy;
  RecoveryRecord record;
  record.setName = "C:\\ROAD.COL";
  record.directory = drive.root;
  for (auto _ : state) {
    record.set[0] ^= 1;
    if (!copies.Write(record, copy).Ok()) state.SkipWithError("the copy could not be written");
  }
  state.SetLabel("keeping unsaved work beside 10,000 other files");
}
BENCHMARK(BM_KeepUnsavedCopy)->Unit(benchmark::kMicrosecond);

constexpr int kCommands = 10;

// The editor's Save as the user gives it, from the click on the Save
// button to the set written: the name dialog, accepted with Enter, and the
// file written from the slots.
void BM_SaveTileSet(benchmark::State& state) {
  TempDrive drive;
  for (auto _ : state) {
    ScriptedRun run(drive.root);
    for (int i = 0; i < kCommands; ++i) {
      run.Start();
      run.host.Click(ToolX(Tool::Save), kToolY).Key(13).Wait(1);
      run.Stop();
    }
    state.SetIterationTime(run.Run());
  }
  state.counters["op_time"] = OpTime(static_cast<double>(state.iterations()) * kCommands);
  state.SetLabel("SaveTileSet, click to file written");
}
BENCHMARK(BM_SaveTileSet)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The editor's Load: the click on the Load button, the file dialog opened
// on a directory holding one tile file, a click on it, the set put into
// the slots and the grid reloaded.
void BM_LoadTileSet(benchmark::State& state) {
  TempDrive drive;
  if (!platform::WriteFileAtomically(drive.root + "/TILES.COL", EncodeTileFile(SampleTiles())).Ok()) {
    state.SkipWithError("the tile file could not be written");
    return;
  }
  for (auto _ : state) {
    ScriptedRun run(drive.root);
    for (int i = 0; i < kCommands; ++i) {
      run.Start();
      run.host.Click(ToolX(Tool::Load), kToolY).Wait(5).Click(FileEntryX(1), FileEntryY(0)).Wait(1);
      run.Stop();
    }
    state.SetIterationTime(run.Run());
  }
  state.counters["op_time"] = OpTime(static_cast<double>(state.iterations()) * kCommands);
  state.SetLabel("LoadTileSet, click to set shown");
}
BENCHMARK(BM_LoadTileSet)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
