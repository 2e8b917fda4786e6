#pragma once

#include "machine/file_error.h"

namespace platform {

// What reading or writing a file came to: done, or the cause of the
// failure.
class [[nodiscard]] FileStatus {
 public:
  FileStatus() = default;
  // Implicit, so that a path that fails returns its cause as it is.
  FileStatus(FileError error) : error_(error) {}

  bool Ok() const { return error_ == FileError::kNone; }
  FileError Error() const { return error_; }

  friend bool operator==(const FileStatus& status, FileError error) { return status.error_ == error; }
  friend bool operator!=(const FileStatus& status, FileError error) { return status.error_ != error; }

 private:
  FileError error_ = FileError::kNone;
};

}  // namespace platform
