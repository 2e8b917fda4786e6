#pragma once

#include <cstdint>

namespace platform {

// Why a file operation failed. The platform only names the cause; each
// program turns it into words of its own.
enum class [[nodiscard]] FileError : uint8_t {
  kNone,
  kCannotOpen,      // no such file, or the host would not open it
  kNotPlainFile,    // a FIFO, a device or a directory: nothing to read or replace
  kCannotRead,
  kDiskFull,
  kNoPermission,    // the folder may not be written
  kReadOnly,        // the file itself carries no write permission
  kFolderNotFound,  // a folder on the way does not exist
  kFolderGone,      // the current directory was removed while in use
  kPathTooLong,     // the host cannot name the place
  kLinkOutside,     // a link that leads out of drive C:
  kLinkDangling,    // a link that leads nowhere
  kNameTaken,       // the name is shown for another file, under an alias
  kCannotWrite,
  kNotUnderstood,   // read, but not what the reader takes: the status says why
};

}  // namespace platform
