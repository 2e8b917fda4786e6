// The set in the editor as the page's panel reads it: the files made of it
// come from a program of their own, which the page fetches when the panel
// first asks for one and hands the set it reads here.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "machine/machine.h"

namespace {

TileSetImage Set{};
std::string SetFileName;

}  // namespace

extern "C" {

// Takes the set as it is now: 1, then its image records and its file name
// ("" while it has none, the screen's NO_NAME, so that its files are
// named for what they hold) are read from below until the next call; 0
// while no editor runs.
EMSCRIPTEN_KEEPALIVE int kalder_read_set() {
  if (platform::MachineInUse() == nullptr) return 0;
  Set = SlotsNow();
  SetFileName = CurrentFileName.str() == kUnnamedSet ? std::string() : CurrentFileName.str();
  return 1;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* kalder_set_bytes() { return Set.data(); }
EMSCRIPTEN_KEEPALIVE size_t kalder_set_size() { return Set.size(); }
EMSCRIPTEN_KEEPALIVE const char* kalder_set_file_name() { return SetFileName.c_str(); }

}  // extern "C"
