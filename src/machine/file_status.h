#pragma once

#include "machine/error_or.h"

namespace platform {

// What reading or writing a file came to: done, or the cause of the
// failure. A reader that got the bytes but cannot use them says why in
// the words its program shows (Error::NotUnderstood); the disk never does.
using FileStatus = ErrorOr<void>;

}  // namespace platform
