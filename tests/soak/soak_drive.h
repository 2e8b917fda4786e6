#pragma once

#include <string>
#include <vector>

#include "support/temp_drive.h"

// The soak's world: a temporary directory holding drive C: and, beside it,
// a directory the program must never touch, reachable from the drive only
// through links. The drive holds sound, damaged and oddly named tile files,
// nested directories and one with more files than a column shows.
class SoakDrive {
 public:
  SoakDrive();

  // Host path of drive C:, the program's working directory.
  const std::string& Root() const { return root_; }

  // An empty text when everything outside the drive is as it was made,
  // and the drive holds only what the editor may have written: the files
  // it was given (the .COL files of its root possibly replaced by a save)
  // and new NAME.COL tile files in its root. Otherwise what differs.
  std::string Verify() const;
  // Tile files the editor wrote into the root that were not there before.
  int NewTileFiles() const;

 private:
  struct Entry {
    std::string path;  // below the temporary directory
    std::string content;
    bool link = false;
  };
  std::vector<Entry> Snapshot(const std::string& below) const;

  TempDrive top_;
  std::string root_;
  std::vector<Entry> outside_;
  std::vector<Entry> drive_;
};
