#include "editor/tile_file.h"

#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/error_box.h"
#include "tilefile/file_messages.h"
#include "editor/file_name_display.h"
#include "editor/grid.h"
#include "tilefile/tile_file_format.h"
#include "editor/tool_bar.h"
#include "filedialog/file_dialog.h"
#include "mouse/mouse_state.h"
#include "machine/dos_names.h"
#include "runtime/runtime.h"
#include "screen/graph.h"
#include "screen/input_line.h"

namespace {

SaveFollower Follower;

// The part of a DOS path after its directory.
std::string FilePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part of a DOS path after its directory and before its extension.
std::string NamePart(const std::string& path) {
  const std::string name = FilePart(path);
  const size_t point = name.find_last_of('.');
  return point == std::string::npos ? name : name.substr(0, point);
}

// Reads and checks the file of path, or the file listedHost in path's
// directory: done, or why it cannot be read or is not a sound tile file.
// host is set to the host path of the file read.
FileStatus ReadTileSet(const std::string& path, const std::string& listedHost, TileFile& file, std::string& host) {
  ReadableFile source;
  const std::string dir = path.substr(0, path.size() - FilePart(path).size());
  const FileStatus read =
      listedHost.empty() ? ReadFile(path, source, &host) : ReadListedFile(dir, listedHost, source, &host);
  if (!read.Ok()) return read;
  platform::ErrorOr<TileFile> decoded = DecodeTileFile(source);
  if (!decoded.Ok()) return decoded.Failure();
  file = decoded.ReleaseValue();
  return {};
}

// The twelve slots' image records, as Save writes them.
TileImages CaptureSlots() {
  TileImages images{};
  for (int i = 1; i <= kSlotCount; ++i) {
    const Region& slot = Slots[i];
    const uint16_t size = ImageSize(slot.x1, slot.y1, slot.x2, slot.y2);
    auto* buffer = static_cast<uint8_t*>(GetMem(size));
    GetImage(slot.x1, slot.y1, slot.x2, slot.y2, buffer);
    std::copy(buffer, buffer + kTileImageBytes, images[static_cast<size_t>(i - 1)].begin());
    FreeMem(buffer, size);
  }
  return images;
}

// Writes the slots into the file fileName names in the current directory.
// Under the name the set's own file was shown under, it is that file,
// which the name, an alias, may no longer stand for; any other name is the
// file it stands for now. The file written becomes the set's own.
FileStatus WriteTileSet(const std::string& fileName) {
  const std::vector<uint8_t> bytes = EncodeTileFile(CaptureSlots());
  const bool own =
      !CurrentFileHost.empty() && platform::UpperCase(fileName) == platform::UpperCase(FilePart(CurrentFileName));
  std::string written;
  const FileStatus status =
      own ? ReplaceOwnFile(fileName, CurrentFileHost, bytes, &written) : ReplaceFile(fileName, bytes, &written);
  if (status.Ok()) CurrentFileHost = written;
  return status;
}

}  // namespace

const char kFollowerFailed[] = "Cannot write the tileset";

void FollowSaves(SaveFollower follower) { Follower = std::move(follower); }

void SaveTileSet() {
  MouseHideIfShown();
  SaveButton.DrawDown();
  const Text typed = InputLine(kSaveDialogLeft, kSaveDialogTop, "", NamePart(CurrentFileName).substr(0, 8), "SAVE NAME", 8);
  if (typed.str() != kInputCancelled) {
    const std::string fileName = typed.str() + ".COL";
    // The name must be a plain DOS file name: nothing typed can reach
    // outside the current directory or make a name DOS cannot show.
    if (!platform::IsShortName(fileName)) {
      ShowError("Not a valid file name");
    } else if (const FileStatus written = WriteTileSet(fileName); !written.Ok()) {
      ShowError(FileErrorMessage(written));
    } else {
      CurrentFileName = fileName;
      MarkSetSaved();
      ShowFileName(platform::UpperCase(NamePart(CurrentFileName)));
      MouseShowIfHidden();
      if (Follower && !Follower(CaptureSlots()).Ok()) ShowError(kFollowerFailed);
    }
  }
  MouseHideIfShown();
  SaveButton.DrawUp();
  MouseShowIfHidden();
  // A name typed ahead ends the dialog before the finger that tapped Save
  // is lifted: that press must not open a second one.
  WaitMouseRelease();
}

void LoadTileSet() {
  MouseHideIfShown();
  LoadButton.DrawDown();
  MouseShowIfHidden();
  std::string listed;
  const Text chosen =
      SelectFile(kLoadDialogLeft, kLoadDialogTop, kLoadDialogRows, kLoadDialogColumns, "*.col", &listed);
  // The close button lies over the grid: the click that closed the window
  // must not paint there.
  if (chosen.empty()) WaitMouseRelease();
  OpenTileSet(chosen, listed);
  MouseHideIfShown();
  LoadButton.DrawUp();
  MouseShowIfHidden();
}

// A file that fails keeps the set's name: Save must not offer the name of a
// file the editor could not read, which one Enter would then replace.
void OpenTileSet(const Text& path, const std::string& listedHost) {
  if (path.empty()) {
    CurrentFileName = path;
    CurrentFileHost.clear();
    return;
  }
  TileFile file;
  std::string host;
  if (const FileStatus read = ReadTileSet(path.str(), listedHost, file, host); read.Ok()) {
    CurrentFileName = path;
    CurrentFileHost = host;
    MouseHideIfShown();
    for (uint8_t i = 1; i <= kSlotCount; ++i) ReadTile(file, i);
    MarkSetSaved();
    ShowFileName(NamePart(CurrentFileName));
    ReloadGrid();
    WaitMouseRelease();
    MouseShowIfHidden();
  } else {
    ShowError(FileErrorMessage(read));
  }
}

void OpenRecoveredSet(const Text& name, const std::string& host, const TileSetImage& set) {
  CurrentFileName = name;
  CurrentFileHost = host;
  MouseHideIfShown();
  for (uint8_t i = 1; i <= kSlotCount; ++i) {
    PutImage(Slots[i].x1, Slots[i].y1, set.data() + static_cast<size_t>(i - 1) * kTileImageBytes, kNormalPut);
  }
  ShowFileName(platform::UpperCase(NamePart(CurrentFileName)));
  ReloadGrid();
  RecordChange();
  History.ForgetSaved();
  ShowTitle();
  MouseShowIfHidden();
}

void ReadTile(const TileFile& file, uint8_t i) {
  const uint32_t size = static_cast<uint32_t>(file.records[i - 1].size);
  auto* buffer = static_cast<uint8_t*>(GetMem(size));
  std::copy(file.images[static_cast<size_t>(i - 1)].begin(), file.images[i - 1].end(), buffer);
  PutImage(Slots[i].x1, Slots[i].y1, buffer, kNormalPut);
  FreeMem(buffer, size);
}
