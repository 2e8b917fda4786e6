#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Whole host files as bytes. On failure both say why in reason, in a short
// text that fits the editor's error box.

// Reads the file into bytes; a file longer than maxBytes is refused rather
// than read, so a stray huge file cannot exhaust memory.
bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string& reason);

// Replaces the file at path with bytes, or leaves it as it was: the bytes go
// to a hidden temporary file in the same directory, are flushed to the disk,
// and only then renamed over path. A replaced file keeps its permissions.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);

}  // namespace platform
