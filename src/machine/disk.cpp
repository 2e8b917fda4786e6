#include "machine/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "machine/dos_names.h"
#include "machine/host.h"

namespace platform {

namespace {

// One entry of a host directory as DOS sees it.
struct Entry {
  std::string host;
  std::string dos;
  uint8_t attr = 0;
  uint32_t size = 0;
};

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool Within(const std::string& path, const std::string& root) {
  if (path.empty() || root.empty()) return false;
  if (root == "/") return path[0] == '/';
  return path == root || path.compare(0, root.size() + 1, root + "/") == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::vector<std::string> Split(const std::string& path, const char* separators) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of(separators, start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// How much a reading of a directory finds out about each entry. Sizes and
// write permission cost a host call per file, which a large directory
// makes slow, so only searches that report them ask for them.
enum class Details { Kinds, Full };

// A directory open for reading, closed however its reading ends.
struct CloseDir {
  void operator()(DIR* handle) const { closedir(handle); }
};
using DirHandle = std::unique_ptr<DIR, CloseDir>;

DirHandle OpenDir(const std::string& dir) { return DirHandle(opendir(dir.c_str())); }

// Fills in the entry for the host name name of dir (type as readdir gave
// it, DT_UNKNOWN when not known) and tells whether a listing shows it at
// all: links are followed, and a directory link leading out of the drive is
// left out, so nothing reached from C: lies outside it. With
// Details::Kinds, plain files and directories that are no links come with
// neither size nor read-only bit.
bool Describe(const std::string& dir, const std::string& name, unsigned char type, const std::string& root,
              Details details, Entry& entry) {
  entry = Entry();
  entry.host = name;
  if (name[0] == '.') entry.attr |= kAttrHidden;
  if (details == Details::Kinds && (type == DT_DIR || type == DT_REG)) {
    if (type == DT_DIR) entry.attr |= kAttrDirectory;
    return true;
  }
  std::string path = Join(dir, name);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    struct stat link;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && !Within(RealPath(path), root)) return false;
    entry.attr |= kAttrDirectory;
  } else if (!S_ISREG(st.st_mode)) {
    return false;  // a FIFO, socket or device: nothing a DOS program could open
  } else {
    bool writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
    if (!writable) entry.attr |= kAttrReadOnly;
    entry.size = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), UINT32_MAX));
  }
  return true;
}

// Whether a host name is upper in capitals, compared in place: a lookup
// may go through every name of a large directory.
bool EqualButCase(const char* name, const std::string& upper) {
  size_t i = 0;
  for (; name[i] != '\0'; ++i) {
    const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
    if (i == upper.size() || c != upper[i]) return false;
  }
  return i == upper.size();
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// The entries of a host directory that a listing shows, in sorted order of
// their host names, with their DOS names.
std::vector<Entry> ReadEntries(const std::string& dir, const std::string& root, Details details) {
  std::vector<Entry> entries;
  DirHandle handle = OpenDir(dir);
  if (!handle) return entries;
  Entry entry;
  while (dirent* d = readdir(handle.get())) {
    if (!IsDotEntry(d->d_name) && Describe(dir, d->d_name, d->d_type, root, details, entry)) entries.push_back(entry);
  }
  handle.reset();

  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.host < b.host; });
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& e : entries) hostNames.push_back(e.host);
  std::vector<std::string> dosNames = ShortNames(hostNames);
  for (size_t i = 0; i < entries.size(); ++i) entries[i].dos = std::move(dosNames[i]);
  return entries;
}

// The host name of dir that a DOS name component stands for: an exact host
// name, then the first in sorted order that is equal but for case, then a
// DOS name. Empty when nothing matches. Aliases depend on every name of the
// directory, so the directory is aliased only for a component that can be
// one; a plain name costs a host call and at most one pass over the names.
std::string Lookup(const std::string& dir, const std::string& root, const std::string& component) {
  Entry entry;
  if (Describe(dir, component, DT_UNKNOWN, root, Details::Kinds, entry)) return component;

  const std::string upper = UpperCase(component);
  std::string found;
  {
    DirHandle handle = OpenDir(dir);
    if (!handle) return found;
    while (dirent* d = readdir(handle.get())) {
      if (IsDotEntry(d->d_name) || (!found.empty() && found <= d->d_name)) continue;
      if (EqualButCase(d->d_name, upper) && Describe(dir, d->d_name, d->d_type, root, Details::Kinds, entry)) {
        found = d->d_name;
      }
    }
  }
  if (!found.empty() || upper.find('~') == std::string::npos) return found;

  // Every alias holds a "~"; every other DOS name is its host name in capitals.
  for (const Entry& e : ReadEntries(dir, root, Details::Kinds)) {
    if (e.dos == upper) return e.host;
  }
  return found;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WorkingDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// The working directory's host path, or when the host cannot give it (the
// directory was removed, or its path is too long to name) the path of the
// nearest ancestor still in place that it can name; empty if none.
std::string NameableWorkingDir() {
  std::string cwd = WorkingDir();
  if (!cwd.empty()) return cwd;
  // ".." of a removed directory still leads to where it was.
  int fd = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (int depth = 0; fd >= 0 && depth < PATH_MAX / 2; ++depth) {
    int up = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    fd = up;
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_nlink == 0) continue;
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = readlink(link.c_str(), buffer, sizeof buffer);
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer && buffer[0] == '/') {
      close(fd);
      return std::string(buffer, static_cast<size_t>(n));
    }
  }
  if (fd >= 0) close(fd);
  return std::string();
}

bool CanList(const std::string& dir) { return OpenDir(dir) != nullptr; }

// Where a name without a directory is written: "." (the working directory
// itself, not whatever now stands under its name; also when its path is
// too long to name), or the drive's root when the working directory lies
// outside the drive. Empty, with error set, when it was removed.
std::string WritingDir(const std::string& root, FileError& error) {
  struct stat st;
  if (stat(".", &st) == 0 && st.st_nlink == 0) {
    error = FileError::kFolderGone;
    return std::string();
  }
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) != nullptr) return Within(buffer, root) ? "." : root;
  if (errno == ENOENT) {
    error = FileError::kFolderGone;
    return std::string();
  }
  return ".";
}

// The entries of dir matching mask whose attributes attr allows.
std::vector<SearchRec> Search(const std::string& dir, const std::string& root, const std::string& mask, uint8_t attr,
                              Details details) {
  // As DOS does: normal files always match, the other kinds only when asked.
  const uint8_t special = kAttrHidden | kAttrSystem | kAttrDirectory;
  std::vector<SearchRec> found;
  for (Entry& e : ReadEntries(dir, root, details)) {
    if ((e.attr & special & ~attr) != 0 || !MatchesMask(mask, e.dos)) continue;
    found.push_back(SearchRec{std::move(e.dos), e.attr, e.size, std::move(e.host)});
  }
  return found;
}

}  // namespace

std::string Disk::DriveRoot() const {
  std::string real = RealPath(root_);
  return real.empty() ? root_ : real;
}

std::string Disk::CurrentHostDir() const {
  std::string cwd = WorkingDir();
  return Within(cwd, DriveRoot()) ? cwd : DriveRoot();
}

namespace {

// The DOS name of the host name name in dir, as a directory search spells
// it; a name no entry has is put in upper case. A short name is its own DOS
// name unless another name of dir equals it but for case, which one pass
// over the names tells; only other names need the directory's aliases.
std::string DosName(const std::string& dir, const std::string& root, const std::string& name) {
  const std::string upper = UpperCase(name);
  if (IsShortName(name)) {
    int sameUpper = 0;
    DirHandle handle = OpenDir(dir);
    Entry entry;
    while (handle && sameUpper < 2) {
      const dirent* d = readdir(handle.get());
      if (d == nullptr) break;
      if (EqualButCase(d->d_name, upper) && Describe(dir, d->d_name, d->d_type, root, Details::Kinds, entry)) {
        ++sameUpper;
      }
    }
    if (sameUpper < 2) return upper;
  }
  for (const Entry& e : ReadEntries(dir, root, Details::Kinds)) {
    if (e.host == name) return e.dos;
  }
  return upper;
}

// The DOS form of a host path below the drive's root (links resolved), as
// a directory search spells each component; a name no entry has is put in
// upper case.
std::string DosForm(const std::string& hostPath, const std::string& root) {
  std::string dir = root;
  std::string dos = "C:";
  for (const std::string& part : Split(hostPath.substr(root.size()), "/")) {
    dos += "\\" + DosName(dir, root, part);
    dir = Join(dir, part);
  }
  return dos.size() == 2 ? "C:\\" : dos;
}

}  // namespace

std::string Disk::CurrentDir() const { return DosForm(CurrentHostDir(), DriveRoot()); }

std::string Disk::ListableDir() const {
  const std::string root = DriveRoot();
  std::string dir = NameableWorkingDir();
  if (!Within(dir, root)) dir = root;
  while (dir != root && !CanList(dir)) dir = ParentOf(dir);
  return DosForm(dir, root);
}

std::string Disk::DosPath(const std::string& hostPath) const {
  if (hostPath.empty()) return std::string();
  const std::string path = hostPath[0] == '/' ? hostPath : Join(WorkingDir(), hostPath);
  std::string dir = RealPath(path);
  std::string name;
  // A file may be a link: only its directory is resolved, so the name is
  // the one the listing shows.
  if (!IsDirectory(path)) {
    const size_t slash = path.find_last_of('/');
    dir = RealPath(slash == 0 ? "/" : path.substr(0, slash));
    name = path.substr(slash + 1);
  }
  const std::string root = DriveRoot();
  if (!Within(dir, root)) return std::string();
  // What the listing leaves out (a FIFO, a device) keeps its host spelling,
  // so that its DOS path still leads to it and opening it can say what it is.
  struct stat info;
  if (!name.empty() && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    const std::string dosDir = DosForm(dir, root);
    return dosDir + (dosDir.back() == '\\' ? "" : "\\") + name;
  }
  return DosForm(name.empty() ? dir : Join(dir, name), root);
}

std::string Disk::ListablePath(const std::string& dosDir) const {
  std::string path = HostPath(dosDir);
  if (path.empty() || !IsDirectory(path) || !Within(RealPath(path), DriveRoot())) return std::string();
  return path;
}

bool Disk::ChangeDir(const std::string& dosPath) {
  std::string path = ListablePath(dosPath);
  return !path.empty() && chdir(path.c_str()) == 0;
}

std::vector<SearchRec> Disk::Find(const std::string& mask, uint8_t attr) const {
  return Search(CurrentHostDir(), DriveRoot(), mask, attr, Details::Full);
}

std::vector<SearchRec> Disk::FindNames(const std::string& mask, uint8_t attr) const {
  return Search(CurrentHostDir(), DriveRoot(), mask, attr, Details::Kinds);
}

std::vector<SearchRec> Disk::FindNamesIn(const std::string& dosDir, const std::string& mask, uint8_t attr) const {
  std::string path = ListablePath(dosDir);
  if (path.empty()) return {};
  return Search(path, DriveRoot(), mask, attr, Details::Kinds);
}

std::string Disk::HostPath(const std::string& dosPath) const {
  // The host reads a name only up to a NUL, so "..\0D" would climb as "..".
  if (dosPath.find('\0') != std::string::npos) return std::string();
  std::string path = dosPath;
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C' && path[0] != 'c') return std::string();
    path.erase(0, 2);
  }
  std::string root = DriveRoot();
  bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  // Host names below the root, so ".." can never climb above it.
  std::vector<std::string> names;
  if (!absolute) names = Split(CurrentHostDir().substr(root.size()), "/");

  std::vector<std::string> parts = Split(path, "\\/");
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    if (part == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    std::string dir = root;
    for (const std::string& name : names) dir = Join(dir, name);
    std::string host = Lookup(dir, root, part);
    bool last = i + 1 == parts.size();
    if (host.empty()) {
      if (!last) return std::string();
      host = part;
      // Kept as given, it may still name a directory link the listing
      // leaves out because it leads out of the drive.
      const std::string kept = Join(dir, host);
      if (IsDirectory(kept) && !Within(RealPath(kept), root)) return std::string();
    } else if (!last && !IsDirectory(Join(dir, host))) {
      return std::string();
    }
    names.push_back(host);
  }
  std::string result = root;
  for (const std::string& name : names) result = Join(result, name);
  return result;
}

std::FILE* Disk::Open(const std::string& dosPath, const char* mode) const {
  std::string path = HostPath(dosPath);
  if (path.empty() || IsDirectory(path)) return nullptr;
  // A dangling link would create its target, wherever that lies.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && RealPath(path).empty()) return nullptr;
  const bool reading = mode[0] == 'r';
  // Without O_NONBLOCK opening a FIFO waits for its other end, for ever.
  int flags = (reading ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) close(fd);
  return file;
}

FileStatus Disk::ReadFile(const std::string& dosPath, ReadableFile& file, std::string* opened) const {
  std::string path = HostPath(dosPath);
  if (path.empty()) return FileError::kCannotOpen;
  const FileStatus status = file.Open(path);
  if (status.Ok() && opened != nullptr) *opened = path;
  return status;
}

FileStatus Disk::ReadListedFile(const std::string& dosDir, const std::string& host, ReadableFile& file,
                                std::string* opened) const {
  const std::string dir = ListablePath(dosDir);
  // A name in the directory itself, never a way out of it.
  const bool plain = !host.empty() && host != "." && host != ".." && host.find('/') == std::string::npos &&
                     host.find('\0') == std::string::npos;
  if (dir.empty() || !plain) return FileError::kCannotOpen;
  const std::string path = Join(dir, host);
  const FileStatus status = file.Open(path);
  if (status.Ok() && opened != nullptr) *opened = path;
  return status;
}

namespace {

// The host name that the DOS name of a file to write stands for in dir: the
// entry a listing shows under exactly this name, or the name itself for a
// new file. A name that matches, but for case, a file shown under an alias
// is taken; so is an alias, where aliases are not to be followed.
FileError ShownName(const std::string& dir, const std::string& root, const std::string& name, bool followAlias,
                    std::string& host) {
  const std::string upper = UpperCase(name);
  host.clear();
  const std::vector<Entry> entries = ReadEntries(dir, root, Details::Kinds);
  for (const Entry& e : entries) {
    if (e.dos == upper) host = e.host;
  }
  if (!host.empty()) return followAlias || UpperCase(host) == upper ? FileError::kNone : FileError::kNameTaken;
  for (const Entry& e : entries) {
    if (UpperCase(e.host) == upper) return FileError::kNameTaken;
  }
  host = name;
  return FileError::kNone;
}

bool SameDirectory(const std::string& a, const std::string& b) {
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace

std::string Disk::WriteDir(const std::string& dosPath, std::string& name, FileError& error) const {
  const size_t cut = dosPath.find_last_of("\\/:");
  name = cut == std::string::npos ? dosPath : dosPath.substr(cut + 1);
  if (cut == std::string::npos) return WritingDir(DriveRoot(), error);
  std::string dir = ListablePath(dosPath.substr(0, cut + 1));
  if (dir.empty()) error = FileError::kFolderNotFound;
  return dir;
}

FileStatus Disk::WriteInto(std::string dir, std::string host, const std::vector<uint8_t>& bytes,
                           std::string* written) const {
  std::string named;
  if (dir != ".") {
    named = Join(dir, host);
  } else if (const std::string cwd = WorkingDir(); !cwd.empty()) {
    named = Join(cwd, host);
  }
  std::string target = Join(dir, host);
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    target = RealPath(target);
    if (target.empty()) return FileError::kLinkDangling;
    if (!Within(target, DriveRoot())) return FileError::kLinkOutside;
    dir = ParentOf(target);
    host = target.substr(target.rfind('/') + 1);
  }
  int dirFd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return errno == ENOENT ? FileError::kFolderGone : FileError::kNoPermission;
  const FileStatus replaced = ReplaceFileIn(dirFd, host, bytes);
  close(dirFd);
  if (!replaced.Ok()) return replaced;
  // A host that keeps files elsewhere (the web page, in the browser's
  // storage) has them kept before the write counts as done.
  if (!host_.FilesChanged()) return FileError::kCannotWrite;
  if (written != nullptr) *written = named;
  return replaced;
}

FileStatus Disk::ReplaceFile(const std::string& dosPath, const std::vector<uint8_t>& bytes,
                             std::string* written) const {
  std::string name;
  FileError error = FileError::kNone;
  const std::string dir = WriteDir(dosPath, name, error);
  if (dir.empty()) return error;
  // Only the file shown under this very name may be replaced: another one
  // that the name matches but for case is shown under an alias.
  std::string host;
  if (const FileError taken = ShownName(dir, DriveRoot(), name, true, host); taken != FileError::kNone) return taken;
  return WriteInto(dir, host, bytes, written);
}

FileStatus Disk::ReplaceOwnFile(const std::string& name, const std::string& own, const std::vector<uint8_t>& bytes,
                                std::string* written) const {
  std::string base;
  FileError error = FileError::kNone;
  const std::string dir = WriteDir(name, base, error);
  if (dir.empty()) return error;
  const size_t slash = own.rfind('/');
  if (slash != std::string::npos && SameDirectory(dir, ParentOf(own))) {
    return WriteInto(dir, own.substr(slash + 1), bytes, written);
  }
  std::string host;
  if (const FileError taken = ShownName(dir, DriveRoot(), base, false, host); taken != FileError::kNone) return taken;
  return WriteInto(dir, host, bytes, written);
}

}  // namespace platform
