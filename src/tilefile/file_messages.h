#pragma once

#include <string>

#include "machine/file_status.h"

// The error box's words for a file the disk could not read or write, or
// the reader's own for one it did not understand; at most 24 characters,
// so the box ends on the screen.
std::string FileErrorMessage(const platform::FileStatus& status);
