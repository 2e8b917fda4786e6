#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "editor/undo_history.h"
#include "machine/file_status.h"

// What a copy of unsaved work holds: the twelve slots, and what puts the
// set back where it belongs: the set's name as the editor holds it
// ("NO_NAME", "C:\TILES\ROAD.COL"), the host path of the directory Save
// writes into and the host path of the set's file (empty for a set that
// has none). Host paths, as DOS names are only aliases that another file
// made beside may take over.
struct RecoveryRecord {
  TileSetImage set{};
  std::string setName;
  std::string directory;
  std::string file;
};

// The copy a run holds: its host path, and the lock on it that tells every
// other run the copy is in use, held until the copy is removed, given up or
// the run ends however it ends (the system drops a killed run's locks).
class HeldCopy {
 public:
  HeldCopy() = default;
  ~HeldCopy() { Release(); }
  HeldCopy(HeldCopy&& other) noexcept { *this = std::move(other); }
  HeldCopy& operator=(HeldCopy&& other) noexcept;
  HeldCopy(const HeldCopy&) = delete;
  HeldCopy& operator=(const HeldCopy&) = delete;

  const std::string& Path() const { return path_; }
  bool Empty() const { return path_.empty(); }
  // Gives the copy up, leaving the file where it is.
  void Release();

 private:
  friend class RecoveryFolder;
  void Hold(std::string path, int lock);
  std::string path_;
  int lock_ = -1;
};

// The copies of unsaved work in one host folder of their own, outside drive
// C: (on a desktop, the user's state folder), each the user's alone. A copy
// is a tile file that any reader takes as it is, followed by the rest of
// its record, and is named after the set and the time it was first
// written, with a number where that name was taken: ROAD-20261218-234712.col,
// ROAD-20261218-234712-2.col. Every write replaces a copy atomically, so a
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

  // Writes record into copy, the run's copy, or into a new copy of its own
  // when copy is empty or named after another set; copy then holds the
  // file written, and the one it replaces is gone. The folder is made when
  // missing. A new copy removes those beyond the kMostCopies newest that no
  // run holds.
  platform::FileStatus Write(const RecoveryRecord& record, HeldCopy& copy) const;
  // Removes the run's copy.
  void Remove(HeldCopy& copy) const;
  // Takes the copy at path for the run; false when another run holds it or
  // it is gone.
  [[nodiscard]] bool Take(const std::string& path, HeldCopy& copy) const;
  // Whether a run holds the copy at path.
  static bool InUse(const std::string& path);
  // The host paths of the copies that can be read, newest first.
  std::vector<std::string> Copies() const;
  // Reads and checks a copy; false when it is none, cannot be read or
  // holds a name no editor could have held.
  [[nodiscard]] static bool Read(const std::string& copy, RecoveryRecord& record);

 private:
  // The copies' names in the folder, newest first.
  std::vector<std::string> CopyNames(int dirFd) const;
  void Prune(int dirFd, const HeldCopy& own) const;
  std::string path_;
};
