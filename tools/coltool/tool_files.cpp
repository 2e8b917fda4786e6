#include "tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command_line.h"
#include "machine/file_bytes.h"

namespace {

constexpr size_t kChunkBytes = 1 << 16;

using platform::FileError;
using platform::FileStatus;

// Prints why path failed and passes the failure on.
FileStatus Fail(const std::string& path, FileStatus failure, const std::string& message) {
  InputError(ShownName(path) + ": " + message);
  return failure;
}

std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT:
      return "no such file";
    case ENOTDIR:
      return "folder not found";
    case EACCES:
    case EPERM:
      return "no permission to read the file";
    default:
      return std::string("cannot open the file: ") + std::strerror(error);
  }
}

// Reads fd to its end, refusing more than maxBytes.
FileStatus ReadAll(int fd, const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> content;
  uint8_t chunk[kChunkBytes];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(path, FileError::kCannotRead, std::string("cannot read: ") + std::strerror(errno));
    if (got == 0) break;
    if (content.size() + static_cast<size_t>(got) > maxBytes) {
      const std::string why = "too large: more than " + std::to_string(maxBytes) + " bytes";
      return Fail(path, platform::Error::NotUnderstood(why), why);
    }
    content.insert(content.end(), chunk, chunk + got);
  }
  bytes = std::move(content);
  return {};
}

// After "coltool: PATH: ".
std::string Reason(const FileStatus& status) {
  switch (status.Code()) {
    case FileError::kNone:
      return "";
    case FileError::kCannotOpen:
      return "cannot open the file";
    case FileError::kNotPlainFile:
      return "not a regular file";
    case FileError::kCannotRead:
      return "cannot read the file";
    case FileError::kDiskFull:
      return "disk full";
    case FileError::kNoPermission:
      return "no permission to write";
    case FileError::kReadOnly:
      return "the file is read-only";
    case FileError::kFolderNotFound:
      return "folder not found";
    case FileError::kFolderGone:
      return "the folder is gone";
    case FileError::kPathTooLong:
      return "the path is too long";
    case FileError::kLinkOutside:
      return "the link cannot be followed";
    case FileError::kLinkDangling:
      return "the link leads nowhere";
    case FileError::kNameTaken:
      return "the name is taken";
    case FileError::kCannotWrite:
      return "cannot write the file";
    case FileError::kNotUnderstood:
      return status.Failure().Why();
  }
  return "";
}

FileStatus WriteStandardOutput(const std::vector<uint8_t>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return {};
  InputError(std::string("cannot write to standard output: ") + std::strerror(errno));
  return FileError::kCannotWrite;
}

}  // namespace

std::string ShownName(const std::string& path) { return path == kStandardStream ? "standard input" : path; }

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

FileStatus OpenInput(const std::string& path, platform::ReadableFile& file) {
  const FileStatus opened = file.Open(path);
  const int cause = errno;
  struct stat st;
  switch (opened.Code()) {
    case FileError::kNone:
      return opened;
    case FileError::kCannotOpen:
      return Fail(path, opened, OpenFailure(cause));
    case FileError::kNotPlainFile:
      if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Fail(path, opened, "is a folder, not a file");
      return Fail(path, opened, "is not a regular file (a pipe, device or socket); give - to read standard input");
    default:
      return Fail(path, opened, Reason(opened));
  }
}

FileStatus ReadInput(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  if (path == kStandardStream) return ReadAll(STDIN_FILENO, path, maxBytes, bytes);
  platform::ReadableFile file;
  if (const FileStatus opened = OpenInput(path, file); !opened.Ok()) return opened;
  const uint64_t size = static_cast<uint64_t>(file.Size());
  if (size > maxBytes) {
    const std::string why = "too large: " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
    return Fail(path, platform::Error::NotUnderstood(why), why);
  }
  std::vector<uint8_t> content(static_cast<size_t>(size));
  if (!file.ReadAt(0, content.size(), content.data())) {
    return Fail(path, FileError::kCannotRead, "cannot read the file");
  }
  bytes = std::move(content);
  return {};
}

bool CheckOutputIsNotInput(const std::string& input, const std::string& output) {
  if (input == kStandardStream || output == kStandardStream) return true;
  struct stat in, out;
  if (stat(input.c_str(), &in) != 0 || stat(output.c_str(), &out) != 0) return true;
  if (in.st_dev != out.st_dev || in.st_ino != out.st_ino) return true;
  InputError(output + ": is the input file itself; give another name for the output");
  return false;
}

FileStatus CheckOutput(const std::string& path, std::string& target) {
  target = path;
  if (path == kStandardStream) return {};
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      return Fail(path, FileError::kNotPlainFile, "is a folder; give the name of a file to write");
    }
    if (!S_ISREG(st.st_mode)) {
      return Fail(path, FileError::kNotPlainFile,
                  "is not a regular file; coltool replaces only regular files (give - for standard output)");
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      return Fail(path, FileError::kReadOnly, Reason(FileError::kReadOnly));
    }
    char resolved[PATH_MAX];
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved) != nullptr) {
      target = resolved;
    }
  } else if (errno == ENOTDIR || (errno == ENOENT && !path.empty() && path.back() == '/')) {
    return Fail(path, FileError::kFolderNotFound, "folder not found");
  } else if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Writing through it would make a file wherever it points, or replace
    // the link with a plain file: neither is what was asked.
    return Fail(path, FileError::kLinkDangling, "the link leads nowhere");
  }
  return {};
}

FileStatus WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string target;
  if (const FileStatus checked = CheckOutput(path, target); !checked.Ok()) return checked;
  if (path == kStandardStream) return WriteStandardOutput(bytes);
  const FileStatus written = platform::WriteFileAtomically(target, bytes);
  return written.Ok() ? written : Fail(path, written, Reason(written));
}

FileStatus WriteText(const std::string& path, const std::string& text) {
  return WriteOutput(path, std::vector<uint8_t>(text.begin(), text.end()));
}

FileStatus WriteAllOrNone(const std::vector<platform::FileToWrite>& files) {
  std::vector<platform::FileToWrite> targets;
  for (const platform::FileToWrite& file : files) {
    std::string target;
    if (const FileStatus checked = CheckOutput(file.path, target); !checked.Ok()) return checked;
    targets.push_back({target, file.bytes});
  }
  size_t failed = 0;
  const FileStatus written = platform::WriteFilesTogether(targets, failed);
  return written.Ok() ? written : Fail(files[failed].path, written, Reason(written));
}
