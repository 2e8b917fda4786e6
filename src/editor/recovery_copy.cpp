#include "editor/recovery_copy.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "tilefile/tile_file_format.h"
#include "machine/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// After the tile file: this mark, then the set's name and the directory,
// each ended by a NUL, which no name or host path can hold.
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
  for (const std::string& field : {std::string(kMark), record.setName, record.directory}) {
    bytes.insert(bytes.end(), field.begin(), field.end());
    bytes.push_back(0);
  }
  return bytes;
}

// The part of the set's name a file may be named after: its name without
// directory or extension, in the characters of a DOS name.
std::string FileStem(const std::string& setName) {
  const size_t slash = setName.find_last_of("\\:");
  std::string stem = slash == std::string::npos ? setName : setName.substr(slash + 1);
  stem = stem.substr(0, stem.find('.'));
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

// Whether the copy's name is STEM-YYYYMMDD-HHMMSS.col or STEM-YYYYMMDD-HHMMSS-N.col.
bool IsCopyOf(const std::string& path, const std::string& stem) {
  const std::string name = fs::path(path).filename().string();
  const size_t stamp = stem.size() + 1;
  if (name.compare(0, stamp, stem + "-") != 0 || !Digits(name, stamp, 8) || name.compare(stamp + 8, 1, "-") != 0 ||
      !Digits(name, stamp + 9, 6)) {
    return false;
  }
  const std::string rest = name.substr(stamp + 15);
  if (rest == kExtension) return true;
  const size_t digits = rest.size() - (sizeof kExtension - 1);
  return rest.size() > sizeof kExtension && rest[0] == '-' && Digits(rest, 1, digits - 1) &&
         rest.compare(digits, std::string::npos, kExtension) == 0;
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  // Unsaved work is the user's own: the folder is closed to others.
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string RecoveryFolder::NewCopyName(const std::string& setName) const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path_ + "/" + FileStem(setName) + "-" + stamp;
  std::string name = base + kExtension;
  for (int n = 2; fs::exists(fs::symlink_status(name)); ++n) name = base + "-" + std::to_string(n) + kExtension;
  return name;
}

platform::FileStatus RecoveryFolder::Write(const RecoveryRecord& record, std::string& copy) const {
  if (!MakeFolder(path_)) return platform::FileError::kFolderNotFound;
  const std::string old = copy;
  const std::string target = !old.empty() && IsCopyOf(old, FileStem(record.setName)) ? old : NewCopyName(record.setName);
  const platform::FileStatus written =
      platform::WriteFileAtomically(target, Encode(record), platform::Durability::kProgram);
  if (!written.Ok()) return written;
  copy = target;
  if (!old.empty() && old != target) Remove(old);
  const std::vector<std::string> copies = Copies();
  for (size_t i = kMostCopies; i < copies.size(); ++i) {
    if (copies[i] != copy) Remove(copies[i]);
  }
  return {};
}

void RecoveryFolder::Remove(const std::string& copy) const {
  if (copy.empty() || fs::path(copy).parent_path() != fs::path(path_)) return;
  std::error_code ignored;
  fs::remove(copy, ignored);
}

std::vector<std::string> RecoveryFolder::Copies() const {
  struct Found {
    std::string path;
    timespec changed;
  };
  std::vector<Found> found;
  std::error_code error;
  for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().string();
    struct stat info;
    RecoveryRecord record;
    if (it->path().extension() != kExtension || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (Read(path, record)) found.push_back({path, info.st_mtim});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec > b.changed.tv_sec;
    if (a.changed.tv_nsec != b.changed.tv_nsec) return a.changed.tv_nsec > b.changed.tv_nsec;
    return a.path > b.path;
  });
  std::vector<std::string> paths;
  for (const Found& f : found) paths.push_back(f.path);
  return paths;
}

bool RecoveryFolder::Read(const std::string& copy, RecoveryRecord& record) {
  platform::ReadableFile source;
  if (!source.Open(copy).Ok()) return false;
  const int64_t size = source.Size();
  if (size < static_cast<int64_t>(kTileFileBytes) || size > static_cast<int64_t>(kTileFileBytes + kMostTrailerBytes)) {
    return false;
  }
  TileFile file;
  if (DecodeTileFile(source, file).fault != TileFileFault::kNone) return false;
  std::vector<uint8_t> trailer(static_cast<size_t>(size) - kTileFileBytes);
  if (!source.ReadAt(static_cast<int64_t>(kTileFileBytes), trailer.size(), trailer.data())) return false;
  std::vector<std::string> fields;
  auto start = trailer.begin();
  for (auto end = std::find(start, trailer.end(), 0); end != trailer.end(); end = std::find(start, trailer.end(), 0)) {
    fields.emplace_back(start, end);
    start = end + 1;
  }
  if (fields.size() != 3 || fields[0] != kMark || start != trailer.end()) return false;
  for (size_t i = 0; i < file.images.size(); ++i) {
    std::copy(file.images[i].begin(), file.images[i].end(),
              record.set.begin() + static_cast<std::ptrdiff_t>(i * kTileImageBytes));
  }
  record.setName = fields[1];
  record.directory = fields[2];
  return true;
}
