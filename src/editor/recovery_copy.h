#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "editor/undo_history.h"
#include "machine/file_status.h"

// What a copy of unsaved work holds: the twelve slots, and what puts the
// set back where it belongs, the set's name as the editor holds it
// ("NO_NAME", "C:\TILES\ROAD.COL") and the host path of the directory Save
// writes into.
struct RecoveryRecord {
  TileSetImage set{};
  std::string setName;
  std::string directory;
};

// The copies of unsaved work in one host folder of their own, outside drive
// C: (on a desktop, the user's state folder). A copy is a tile file that
// any reader takes as it is, followed by the rest of its record, and is
// named after the set and the time it was first written:
// ROAD-20261218-234712.col. Every write replaces a copy atomically, so a
// run killed at any moment leaves its last copy whole.
class RecoveryFolder {
 public:
  static constexpr size_t kMostCopies = 10;

  // Without a path (or with an empty one) no copies are kept: nothing is
  // ever written.
  RecoveryFolder() = default;
  explicit RecoveryFolder(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Keeps() const { return !path_.empty(); }

  // Writes record into copy, the host path of the run's copy, or into a new
  // copy when copy is empty or named after another set; copy then names
  // the file written, and the one it replaces is gone. The folder is made
  // when missing. Copies beyond the kMostCopies newest are removed.
  platform::FileStatus Write(const RecoveryRecord& record, std::string& copy) const;
  // Removes the copy, when it is one of this folder's.
  void Remove(const std::string& copy) const;
  // The host paths of the copies that can be read, newest first.
  std::vector<std::string> Copies() const;
  // Reads and checks a copy; false when it is none or cannot be read.
  [[nodiscard]] static bool Read(const std::string& copy, RecoveryRecord& record);

 private:
  std::string NewCopyName(const std::string& setName) const;
  std::string path_;
};
