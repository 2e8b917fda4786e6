#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "machine/file_status.h"
#include "tilefile/tile_file_format.h"
#include "editor/undo_history.h"
#include "screen/counted_text.h"

// The tile set on disk: Save writes all twelve slots into NAME.COL in the
// current directory, Load puts the twelve pictures of a chosen file into
// the slots. A file that cannot be written, read or understood is answered
// by the error box and changes nothing.
void SaveTileSet();
void LoadTileSet();
// What the program does after every Save that succeeds, with the set as
// saved (for keeping other files in step with it). A failure is shown in
// the error box after the Save, and the tile file stays saved.
using SaveFollower = std::function<platform::FileStatus(const TileImages& saved)>;
void FollowSaves(SaveFollower follower);
// The error box's words for a follower that failed.
extern const char kFollowerFailed[];
// Where Save opens its name dialog.
constexpr int16_t kSaveDialogLeft = 430;
constexpr int16_t kSaveDialogTop = 50;
// Where Load opens its file dialog, and the dialog's shape.
constexpr int16_t kLoadDialogLeft = 100;
constexpr int16_t kLoadDialogTop = 100;
constexpr uint8_t kLoadDialogRows = 10;
constexpr uint8_t kLoadDialogColumns = 3;
// What Load does with the DOS path its dialog returns: the file, when it
// passes every check, fills the slots and its path becomes the set's name;
// one that fails changes neither. The empty path (the dialog closed)
// empties the name and changes no slot. listedHost, when not empty, is the
// host name the dialog's listing gave the file: that file is read, whatever
// its DOS name has come to stand for.
void OpenTileSet(const Text& path, const std::string& listedHost = std::string());
// Puts a set kept outside the disk back into the slots, under the set's
// name and with host, the host path of its own file (empty for none), as
// the file Save writes back into: a step, as a Load is, but unsaved until
// it is saved, whatever it holds.
void OpenRecoveredSet(const Text& name, const std::string& host, const TileSetImage& set);
// Puts tile i (1..12) of a checked file into slot i.
void ReadTile(const TileFile& file, uint8_t i);
