#pragma once

#include <string>

#include "machine/file_error.h"

// The error box's words for a file the disk could not read or write; at
// most 24 characters, so the box ends on the screen.
std::string FileErrorMessage(platform::FileError error);
