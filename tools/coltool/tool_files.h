#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/file_bytes.h"

// The files coltool reads and writes. A path of "-" is standard input or
// output; any other input must be a regular file, and an output is either
// a new file or a regular file it replaces atomically. On failure each
// prints why, naming the path, and returns false.

constexpr char kStandardStream[] = "-";

// The path as messages name it: "standard input" for "-".
std::string ShownName(const std::string& path);

// Opens a regular file for reading. Opening cannot block: a FIFO or device
// is refused, not waited on.
[[nodiscard]] bool OpenInput(const std::string& path, platform::ReadableFile& file);

// Reads the whole input, at most maxBytes, opened as OpenInput does.
[[nodiscard]] bool ReadInput(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Refuses an output that is the input itself (by name, link or hard link),
// which writing would destroy.
[[nodiscard]] bool CheckOutputIsNotInput(const std::string& input, const std::string& output);

// Whether path may be written as an output, saying why not; target is the
// file a write replaces (for a symbolic link, the file it points to).
[[nodiscard]] bool CheckOutput(const std::string& path, std::string& target);

// Replaces the output with bytes, or writes them to standard output. A
// symbolic link stays and the file it points to is replaced; a folder,
// device or FIFO is never replaced. A failed write to standard output is
// an error.
[[nodiscard]] bool WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes);
[[nodiscard]] bool WriteText(const std::string& path, const std::string& text);
