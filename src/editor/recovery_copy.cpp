#include "editor/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

#include "tilefile/tile_file_format.h"
#include "machine/file_bytes.h"
#include "screen/counted_text.h"

namespace {

// After the tile file: this mark, then the set's name, the directory and
// the file, each ended by a NUL, which no name or host path can hold.
constexpr char kMark[] = "KALDER RECOVERY COPY";
constexpr size_t kMostTrailerBytes = 16384;
constexpr char kExtension[] = ".col";

std::vector<uint8_t> Encode(const RecoveryRecord& record) {
  TileImages images{};
  for (size_t i = 0; i < images.size(); ++i) {
    std::copy_n(record.set.begin() + static_cast<std::ptrdiff_t>(i * kTileImageBytes), kTileImageBytes,
                images[i].begin());
  }
  std::vector<uint8_t> bytes = EncodeTileFile(images);
  for (const std::string& field : {std::string(kMark), record.setName, record.directory, record.file}) {
    bytes.insert(bytes.end(), field.begin(), field.end());
    bytes.push_back(0);
  }
  return bytes;
}

// The part of the set's name a file may be named after: its name without
// directory or extension, in the characters and at most the length of a
// DOS name.
std::string FileStem(const std::string& setName) {
  const size_t slash = setName.find_last_of("\\:");
  std::string stem = slash == std::string::npos ? setName : setName.substr(slash + 1);
  stem = stem.substr(0, std::min(stem.find('.'), size_t{8}));
  for (char& c : stem) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '~' || c == '-';
    if (!plain) c = '_';
  }
  return stem.empty() ? "NO_NAME" : stem;
}

bool Digits(const std::string& text, size_t from, size_t count) {
  if (from + count > text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                     text.begin() + static_cast<std::ptrdiff_t>(from + count), [](char c) { return c >= '0' && c <= '9'; });
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The length of STEM in a copy's name, STEM-YYYYMMDD-HHMMSS.col or
// STEM-YYYYMMDD-HHMMSS-N.col; 0 when the name is no copy's.
size_t StemLength(const std::string& name) {
  const size_t extension = sizeof kExtension - 1;
  if (name.size() <= extension || name.compare(name.size() - extension, extension, kExtension) != 0) return 0;
  std::string rest = name.substr(0, name.size() - extension);
  const auto stamped = [&] {
    const size_t n = rest.size();
    return n > 16 && rest[n - 16] == '-' && Digits(rest, n - 15, 8) && rest[n - 7] == '-' && Digits(rest, n - 6, 6);
  };
  if (stamped()) return rest.size() - 16;
  const size_t dash = rest.rfind('-');
  if (dash == std::string::npos || dash + 1 == rest.size() || !Digits(rest, dash + 1, rest.size() - dash - 1)) return 0;
  rest.resize(dash);
  return stamped() ? rest.size() - 16 : 0;
}

// Whether the copy's name is one made for the set's stem.
bool IsCopyOf(const std::string& path, const std::string& stem) {
  const std::string name = FileName(path);
  return StemLength(name) == stem.size() && name.compare(0, stem.size(), stem) == 0;
}

// Makes the folder, and every folder missing on the way to it, closed to
// others: unsaved work is the user's own.
bool MakeFolder(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Whether the name in the directory still stands for the open file fd.
bool StillNamed(int dirFd, const std::string& name, int fd) {
  struct stat named;
  struct stat open;
  return fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

int OpenCopy(int dirFd, const std::string& name) {
  return openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// An open descriptor of the folder, closed with it.
struct FolderHandle {
  explicit FolderHandle(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderHandle() {
    if (fd >= 0) close(fd);
  }
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  int fd;
};

platform::FileError CreateFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return platform::FileError::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return platform::FileError::kNoPermission;
    default:
      return platform::FileError::kCannotWrite;
  }
}

// Makes the run's new copy, empty and locked, under a name no file had:
// made with O_EXCL, it is no other run's, whenever the other run came to
// the same name.
// Gives the name and the descriptor holding the lock.
platform::FileStatus Reserve(int dirFd, const std::string& stem, std::string& name, int& lock) {
  constexpr int kMostTries = 1000;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = stem + "-" + stamp;
  for (int n = 1; n <= kMostTries; ++n) {
    name = n == 1 ? base + kExtension : base + "-" + std::to_string(n) + kExtension;
    const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return CreateFailure(errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      continue;
    }
    lock = fd;
    return {};
  }
  return platform::FileError::kCannotWrite;
}

}  // namespace

HeldCopy& HeldCopy::operator=(HeldCopy&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    lock_ = other.lock_;
    other.path_.clear();
    other.lock_ = -1;
  }
  return *this;
}

void HeldCopy::Release() {
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
  path_.clear();
}

void HeldCopy::Hold(std::string path, int lock) {
  if (lock_ >= 0) close(lock_);
  path_ = std::move(path);
  lock_ = lock;
}

platform::FileStatus RecoveryFolder::Write(const RecoveryRecord& record, HeldCopy& copy) const {
  if (!MakeFolder(path_)) return platform::FileError::kFolderNotFound;
  const FolderHandle folder(path_);
  if (folder.fd < 0) return platform::FileError::kFolderNotFound;
  const std::string stem = FileStem(record.setName);
  const bool fresh = copy.Empty() || !IsCopyOf(copy.Path(), stem);
  HeldCopy made;
  HeldCopy& target = fresh ? made : copy;
  if (fresh) {
    platform::RemoveLeftovers(folder.fd);
    std::string name;
    int lock = -1;
    if (const platform::FileStatus reserved = Reserve(folder.fd, stem, name, lock); !reserved.Ok()) return reserved;
    made.Hold(path_ + "/" + name, lock);
  }
  int lock = -1;
  const platform::FileStatus written = platform::ReplaceHeldFile(folder.fd, FileName(target.Path()), Encode(record), lock);
  if (!written.Ok()) {
    if (fresh) Remove(made);
    return written;
  }
  target.Hold(target.Path(), lock);
  if (fresh) {
    Remove(copy);
    copy = std::move(made);
    Prune(folder.fd, copy);
  }
  return {};
}

void RecoveryFolder::Remove(HeldCopy& copy) const {
  if (!copy.Empty()) unlink(copy.Path().c_str());
  copy.Release();
}

bool RecoveryFolder::Take(const std::string& path, HeldCopy& copy) const {
  const FolderHandle folder(path_);
  const std::string name = FileName(path);
  const int fd = folder.fd < 0 ? -1 : OpenCopy(folder.fd, name);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(folder.fd, name, fd)) {
    close(fd);
    return false;
  }
  copy.Hold(path_ + "/" + name, fd);
  return true;
}

bool RecoveryFolder::InUse(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

std::vector<std::string> RecoveryFolder::CopyNames(int dirFd) const {
  struct Found {
    std::string name;
    timespec changed;
  };
  std::vector<Found> found;
  const int listFd = dirFd < 0 ? -1 : openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
  if (dir == nullptr && listFd >= 0) close(listFd);
  while (dir != nullptr) {
    const dirent* d = readdir(dir);
    if (d == nullptr) break;
    struct stat info;
    if (StemLength(d->d_name) == 0 || fstatat(dirFd, d->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
      continue;
    }
    found.push_back({d->d_name, info.st_mtim});
  }
  if (dir != nullptr) closedir(dir);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec > b.changed.tv_sec;
    if (a.changed.tv_nsec != b.changed.tv_nsec) return a.changed.tv_nsec > b.changed.tv_nsec;
    return a.name > b.name;
  });
  std::vector<std::string> names;
  for (const Found& f : found) names.push_back(f.name);
  return names;
}

// Only files named as copies are looked at, and only those beyond the
// newest are opened: a folder full of other files costs one listing.
void RecoveryFolder::Prune(int dirFd, const HeldCopy& own) const {
  const std::vector<std::string> names = CopyNames(dirFd);
  for (size_t i = kMostCopies; i < names.size(); ++i) {
    if (names[i] == FileName(own.Path())) continue;
    const int fd = OpenCopy(dirFd, names[i]);
    if (fd < 0) continue;
    struct stat info;
    RecoveryRecord record;
    // Locked only once no run holds it; an empty one is a copy whose run
    // ended before its first write.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(dirFd, names[i], fd) && fstat(fd, &info) == 0 &&
        (info.st_size == 0 || Read(path_ + "/" + names[i], record))) {
      unlinkat(dirFd, names[i].c_str(), 0);
    }
    close(fd);
  }
}

std::vector<std::string> RecoveryFolder::Copies() const {
  const FolderHandle folder(path_);
  std::vector<std::string> paths;
  for (const std::string& name : CopyNames(folder.fd)) {
    RecoveryRecord record;
    if (Read(path_ + "/" + name, record)) paths.push_back(path_ + "/" + name);
  }
  return paths;
}

bool RecoveryFolder::Read(const std::string& copy, RecoveryRecord& record) {
  platform::ReadableFile source;
  if (!source.Open(copy).Ok()) return false;
  const int64_t size = source.Size();
  if (size < static_cast<int64_t>(kTileFileBytes) || size > static_cast<int64_t>(kTileFileBytes + kMostTrailerBytes)) {
    return false;
  }
  const platform::ErrorOr<TileFile> file = DecodeTileFile(source);
  if (!file.Ok()) return false;
  std::vector<uint8_t> trailer(static_cast<size_t>(size) - kTileFileBytes);
  if (!source.ReadAt(static_cast<int64_t>(kTileFileBytes), trailer.size(), trailer.data())) return false;
  std::vector<std::string> fields;
  auto start = trailer.begin();
  for (auto end = std::find(start, trailer.end(), 0); end != trailer.end(); end = std::find(start, trailer.end(), 0)) {
    fields.emplace_back(start, end);
    start = end + 1;
  }
  if (fields.size() != 4 || fields[0] != kMark || start != trailer.end()) return false;
  // The editor holds a name of at most a Text's length, and the host names
  // no longer path.
  if (fields[1].empty() || fields[1].size() > Text::kMax || fields[2].size() >= PATH_MAX ||
      fields[3].size() >= PATH_MAX) {
    return false;
  }
  for (size_t i = 0; i < file.Value().images.size(); ++i) {
    std::copy(file.Value().images[i].begin(), file.Value().images[i].end(),
              record.set.begin() + static_cast<std::ptrdiff_t>(i * kTileImageBytes));
  }
  record.setName = fields[1];
  record.directory = fields[2];
  record.file = fields[3];
  return true;
}
