#pragma once

#include <string>
#include <utility>

#include "machine/error_or.h"
#include "machine/file_error.h"

namespace platform {

// What reading or writing a file came to: done, or the cause of the
// failure. A reader that got the bytes but cannot use them says why in
// the words its program shows; the disk never does.
class [[nodiscard]] FileStatus {
 public:
  FileStatus() = default;
  // Implicit, so that a path that fails returns its cause as it is.
  FileStatus(FileError error) : error_(error) {}
  // A failure of another step, with its words.
  FileStatus(const Error& failure) : error_(failure.Code()), why_(failure.Why()) {}
  static FileStatus NotUnderstood(std::string why) { return FileStatus(FileError::kNotUnderstood, std::move(why)); }

  bool Ok() const { return error_ == FileError::kNone; }
  FileError Error() const { return error_; }
  // Why a file that was read is not understood; empty for every other cause.
  const std::string& Why() const { return why_; }

  friend bool operator==(const FileStatus& status, FileError error) { return status.error_ == error; }
  friend bool operator!=(const FileStatus& status, FileError error) { return status.error_ != error; }

 private:
  FileStatus(FileError error, std::string why) : error_(error), why_(std::move(why)) {}

  FileError error_ = FileError::kNone;
  std::string why_;
};

}  // namespace platform
