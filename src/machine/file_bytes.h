#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/file_error.h"
#include "machine/file_status.h"

namespace platform {

// Host files by host path. Nothing here waits on a file that is not a
// regular one: a FIFO or a device is refused on opening, never read.

// A regular file open for reading, read where the reader asks, so a reader
// takes only the bytes it can use.
class ReadableFile {
 public:
  ReadableFile() = default;
  ~ReadableFile();
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  FileStatus Open(const std::string& path);
  int64_t Size() const { return size_; }
  // Exactly n bytes from position into out; false when the file holds
  // fewer or the host fails.
  [[nodiscard]] bool ReadAt(int64_t position, size_t n, uint8_t* out) const;

 private:
  int fd_ = -1;
  int64_t size_ = 0;
};

// What a replaced file is to outlive: the machine's crash, so it is
// flushed to the disk before it takes the name; or only the program's end,
// however it ends, for a file that stands in for work not yet saved, where
// waiting on the disk at every change would hold up the frame showing it.
enum class Durability { kMachine, kProgram };

// Replaces the file name in the directory dirFd with bytes, or leaves it
// as it was: the bytes go to a hidden temporary file in the same
// directory, are flushed to the disk (for kMachine), and only then renamed
// over the name. A replaced file keeps its permissions and, where the host
// allows, its owner and group. A name that holds anything but a regular
// file, or a file without write permission, is not replaced. Temporary
// files that an earlier, interrupted run left in the directory are removed
// first.
FileStatus ReplaceFileIn(int dirFd, const std::string& name, const std::vector<uint8_t>& bytes,
                         Durability durability = Durability::kMachine);

// ReplaceFileIn of kProgram durability for a file that one run holds and
// replaces again and again, a copy of unsaved work: the new file stays
// locked (flock, exclusive) from its making on, through the descriptor put
// in heldLock (-1 when none could be had), which the caller closes, so a
// file held so is never seen unlocked under its name. Leftovers are not
// looked for, which in a large directory would cost a listing at every
// write: the caller removes them with RemoveLeftovers when it makes the
// file.
FileStatus ReplaceHeldFile(int dirFd, const std::string& name, const std::vector<uint8_t>& bytes, int& heldLock);

// Removes the temporary files that interrupted replacements left in the
// directory: those no live replacement holds locked.
void RemoveLeftovers(int dirFd);

// ReplaceFileIn for a host path, relative to the working directory or
// absolute.
FileStatus WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                               Durability durability = Durability::kMachine);

// One of the files that are of use only together, such as a tileset and
// the sheet it declares.
struct FileToWrite {
  std::string path;
  std::vector<uint8_t> bytes;
};
// Replaces every file as WriteFileAtomically does, in order, or none: when
// one fails, those replaced before it get their old bytes back, or go
// where there were none. failed is the index of the file that failed.
FileStatus WriteFilesTogether(const std::vector<FileToWrite>& files, size_t& failed);

// Every temporary file of a replacement starts so, which is how leftovers
// are known.
extern const char kTemporaryPrefix[];

}  // namespace platform
