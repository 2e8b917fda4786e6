#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/file_bytes.h"
#include "machine/file_status.h"

// The files coltool reads and writes. A path of "-" is standard input or
// output; any other input must be a regular file, and an output is either
// a new file or a regular file it replaces atomically. On failure each
// prints why, naming the path, and returns the failure.

constexpr char kStandardStream[] = "-";

// The path as messages name it: "standard input" for "-".
std::string ShownName(const std::string& path);
// The last part of a path: its file's name ("maps/road.png" gives "road.png").
std::string FileName(const std::string& path);

// Opens a regular file for reading. Opening cannot block: a FIFO or device
// is refused, not waited on.
platform::FileStatus OpenInput(const std::string& path, platform::ReadableFile& file);

// Reads the whole input, at most maxBytes, opened as OpenInput does.
platform::FileStatus ReadInput(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Refuses an output that is the input itself (by name, link or hard link),
// which writing would destroy.
[[nodiscard]] bool CheckOutputIsNotInput(const std::string& input, const std::string& output);

// Whether path may be written as an output, saying why not; target is the
// file a write replaces (for a symbolic link, the file it points to).
platform::FileStatus CheckOutput(const std::string& path, std::string& target);

// Replaces the output with bytes, or writes them to standard output. A
// symbolic link stays and the file it points to is replaced; a folder,
// device or FIFO is never replaced. A failed write to standard output is
// an error.
platform::FileStatus WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes);
platform::FileStatus WriteText(const std::string& path, const std::string& text);

// Writes every file or none: each is checked before any is written, and
// when one fails, those written before it go back to what they were.
// Files go to disk, never to standard output.
platform::FileStatus WriteAllOrNone(const std::vector<platform::FileToWrite>& files);
