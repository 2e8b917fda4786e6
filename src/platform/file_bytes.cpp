#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace platform {

namespace {

constexpr int kTemporaryNameTries = 100;

std::string WriteFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EACCES:
    case EPERM:
    case EROFS:
      return "No permission to write";
    case ENOENT:
    case ENOTDIR:
      return "Folder not found";
    default:
      return "Cannot write the file";
  }
}

// Opens a new, hidden file beside path; -1 with errno set on failure.
int CreateTemporary(const std::string& path, std::string& temporary) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporary = dir + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself durable; a directory that cannot be synced still
// holds the new file, so failure here is not reported.
void SyncDirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = "Cannot open the file";
    return false;
  }
  std::vector<uint8_t> content;
  uint8_t chunk[4096];
  bool tooLarge = false;
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    if (content.size() + got > maxBytes) {
      tooLarge = true;
      break;
    }
    content.insert(content.end(), chunk, chunk + got);
  }
  bool failed = !tooLarge && std::ferror(file);
  std::fclose(file);
  if (tooLarge || failed) {
    reason = tooLarge ? "File is too large" : "Cannot read the file";
    return false;
  }
  bytes = std::move(content);
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
  std::string temporary;
  int fd = CreateTemporary(path, temporary);
  if (fd < 0) {
    reason = WriteFailure(errno);
    return false;
  }
  struct stat old;
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    reason = WriteFailure(errno);
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                 fsync(fileno(file)) == 0;
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    reason = WriteFailure(error);
    unlink(temporary.c_str());
    return false;
  }
  SyncDirectoryOf(path);
  return true;
}

}  // namespace platform
