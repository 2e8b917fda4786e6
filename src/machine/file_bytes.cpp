#include "machine/file_bytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>


namespace platform {

const char kTemporaryPrefix[] = ".kalder-save-";

namespace {

constexpr int kTemporaryNameTries = 100;

FileError WriteFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return FileError::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError::kNoPermission;
    case ENOENT:
    case ENOTDIR:
      return FileError::kFolderNotFound;
    case ENAMETOOLONG:
      return FileError::kPathTooLong;
    default:
      return FileError::kCannotWrite;
  }
}

// Whether the name in the directory still stands for the open file fd.
[[nodiscard]] bool StillNamed(int dirFd, const char* name, int fd) {
  struct stat named;
  struct stat open;
  return fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Removes what interrupted saves left in the directory: a temporary file
// that no live save holds locked. A save holds its lock from the moment
// it made the file until it has renamed it, so however recent a file is,
// being unlocked means its writer is gone.
void RemoveLeftoversIn(int dirFd) {
  int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = fdopendir(listFd);
  if (dir == nullptr) {
    close(listFd);
    return;
  }
  const size_t prefixLength = sizeof kTemporaryPrefix - 1;
  while (dirent* d = readdir(dir)) {
    // Nothing in this loop allocates or throws, so the handle is always closed.
    if (std::strncmp(d->d_name, kTemporaryPrefix, prefixLength) != 0) continue;
    struct stat st;
    if (fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    int fd = openat(dirFd, d->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // Locked only once its writer let go: by then the name may have been
    // renamed away and taken by a new save's file.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(dirFd, d->d_name, fd)) unlinkat(dirFd, d->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

// Opens a new temporary file in the directory, locked for as long as fd
// stays open; -1 with errno set on failure. Another save's clean-up may
// remove the file between its making and its locking; then the next name
// is tried.
int CreateTemporary(int dirFd, std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporary = kTemporaryPrefix + std::to_string(getpid()) + "-" + std::to_string(attempt);
    int fd = openat(dirFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      continue;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(dirFd, temporary.c_str(), fd)) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The new file takes the old one's owner, group and mode. Owner and group
// are kept where the user may give them (the group alone, often); the mode
// is set last, as a change of owner clears the set-id bits.
void TakeOver(int fd, const struct stat& old) {
  // Without the right to give the file away it stays the user's own, which
  // is no reason to refuse the save.
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) errno = 0;
  fchmod(fd, old.st_mode & 07777);
}

// Makes the rename itself durable; a directory that cannot be synced still
// holds the new file, so failure here is not reported.
void SyncDirectory(int dirFd) {
  int fd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

ReadableFile::~ReadableFile() {
  if (fd_ >= 0) close(fd_);
}

FileStatus ReadableFile::Open(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Without O_NONBLOCK opening a FIFO waits for a writer, for ever.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FileError::kCannotOpen;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return FileError::kCannotRead;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return FileError::kNotPlainFile;
  }
  fd_ = fd;
  size_ = st.st_size;
  return FileError::kNone;
}

bool ReadableFile::ReadAt(int64_t position, size_t n, uint8_t* out) const {
  if (fd_ < 0 || position < 0) return false;
  size_t done = 0;
  while (done < n) {
    ssize_t got = pread(fd_, out + done, n - done, static_cast<off_t>(position + static_cast<int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

namespace {

// ReplaceFileIn, sweeping leftovers first when sweep is set, and handing
// the new file's lock over through heldLock when that is given.
FileStatus Replace(int dirFd, const std::string& name, const std::vector<uint8_t>& bytes, Durability durability,
                   bool sweep, int* heldLock) {
  struct stat old;
  const bool exists = fstatat(dirFd, name.c_str(), &old, 0) == 0;
  if (exists && !S_ISREG(old.st_mode)) return FileError::kNotPlainFile;
  // Decided by the permission bits, so the rule holds for root too.
  if (exists && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return FileError::kReadOnly;

  if (sweep) RemoveLeftoversIn(dirFd);
  std::string temporary;
  int fd = CreateTemporary(dirFd, temporary);
  if (fd < 0) return WriteFailure(errno);
  if (exists) TakeOver(fd, old);
  bool written = WriteAll(fd, bytes) && (durability == Durability::kProgram || fsync(fd) == 0);
  int error = errno;
  // A second handle keeps the lock past the close, whose failure counts,
  // until the rename: an unlocked temporary file is taken for a leftover.
  const int lock = dup(fd);
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && renameat(dirFd, temporary.c_str(), dirFd, name.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) unlinkat(dirFd, temporary.c_str(), 0);
  if (written && heldLock != nullptr) {
    *heldLock = lock;
  } else if (lock >= 0) {
    close(lock);
  }
  if (!written) return WriteFailure(error);
  if (durability == Durability::kMachine) SyncDirectory(dirFd);
  return FileError::kNone;
}

}  // namespace

FileStatus ReplaceFileIn(int dirFd, const std::string& name, const std::vector<uint8_t>& bytes,
                         Durability durability) {
  return Replace(dirFd, name, bytes, durability, true, nullptr);
}

FileStatus ReplaceHeldFile(int dirFd, const std::string& name, const std::vector<uint8_t>& bytes, int& heldLock) {
  heldLock = -1;
  return Replace(dirFd, name, bytes, Durability::kProgram, false, &heldLock);
}

void RemoveLeftovers(int dirFd) { RemoveLeftoversIn(dirFd); }

FileStatus WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, Durability durability) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  int dirFd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return WriteFailure(errno);
  const FileStatus result = ReplaceFileIn(dirFd, name, bytes, durability);
  close(dirFd);
  return result;
}

FileStatus WriteFilesTogether(const std::vector<FileToWrite>& files, size_t& failed) {
  struct Before {
    bool existed = false;
    std::vector<uint8_t> bytes;
  };
  std::vector<Before> before(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    ReadableFile present;
    if (!present.Open(files[i].path).Ok()) continue;
    before[i].bytes.resize(static_cast<size_t>(present.Size()));
    if (!present.ReadAt(0, before[i].bytes.size(), before[i].bytes.data())) {
      failed = i;
      return FileError::kCannotRead;
    }
    before[i].existed = true;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const FileStatus written = WriteFileAtomically(files[i].path, files[i].bytes);
    if (written.Ok()) continue;
    for (size_t j = 0; j < i; ++j) {
      if (before[j].existed) {
        static_cast<void>(WriteFileAtomically(files[j].path, before[j].bytes));
      } else {
        unlink(files[j].path.c_str());
      }
    }
    failed = i;
    return written;
  }
  return {};
}

}  // namespace platform
