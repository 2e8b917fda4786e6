#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "machine/file_bytes.h"
#include "machine/file_error.h"
#include "machine/file_status.h"

namespace platform {

class Host;

constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;
constexpr uint8_t kAttrAnyFile = 0x3F;

// One match of a directory search, in DOS form.
struct SearchRec {
  std::string name;  // upper case 8.3 name or alias
  uint8_t attr = 0;
  uint32_t size = 0;
  // The host name it stands for. An alias stands for it only while the
  // directory's names stay as they were; this name stays its own.
  std::string host;
};

// Drive C: as DOS sees the host file system below root: the host directory
// root/home/ann is C:\HOME\ANN. The current directory of the default drive is
// the process's working directory, read and changed for real. A host that
// keeps files elsewhere is told of every file replaced.
class Disk {
 public:
  explicit Disk(Host& host, std::string root = "/") : host_(host), root_(std::move(root)) {}

  const std::string& Root() const { return root_; }
  // "C:\" or "C:\HOME\ANN"; the root itself when the working directory lies
  // outside the drive.
  std::string CurrentDir() const;
  // The current directory if it can be listed, else its nearest ancestor
  // that can: the current directory may have been removed, may refuse
  // reading, or may lie deeper than the host can name.
  std::string ListableDir() const;
  // Changes the current directory; false (and nothing changed) on failure.
  [[nodiscard]] bool ChangeDir(const std::string& dosPath);
  // Every entry of the current directory matching mask (DOS wildcards) whose
  // attributes are allowed by attr, as DOS FindFirst/FindNext give them:
  // normal files always, hidden, system and directory entries only when attr
  // holds their bit; never "." or "..".
  std::vector<SearchRec> Find(const std::string& mask, uint8_t attr) const;
  // As Find, for listings that show names only: the matches carry their
  // directory and hidden bits, but no size and no read-only bit, so a large
  // directory costs no host call per file.
  std::vector<SearchRec> FindNames(const std::string& mask, uint8_t attr) const;
  // FindNames in the directory dosDir, leaving the current directory as it
  // is; nothing when dosDir is no directory of the drive or cannot be read.
  std::vector<SearchRec> FindNamesIn(const std::string& dosDir, const std::string& mask, uint8_t attr) const;
  // The host path of a DOS path (absolute, or relative to the current
  // directory), resolved component by component; a last component that
  // matches nothing is kept as given, so files are created under that name.
  // Empty when a directory on the way does not exist.
  std::string HostPath(const std::string& dosPath) const;
  // The DOS path of a host path (absolute, or relative to the working
  // directory), each component spelled as a directory search shows it:
  // "C:\TILES\SET.COL". A last component that does not exist is put in
  // upper case. Empty when its directory does not exist or lies outside the
  // drive.
  std::string DosPath(const std::string& hostPath) const;
  // The host path of the current directory: the working directory, or the
  // root when it lies outside the drive.
  std::string CurrentHostDir() const;
  // fopen of HostPath; nullptr on failure or when it names anything but a
  // regular file. Opening never waits, whatever the name stands for.
  std::FILE* Open(const std::string& dosPath, const char* mode) const;
  // Opens a regular file for reading by its DOS path; opened, when given,
  // is set to the host path of the file it stood for.
  FileStatus ReadFile(const std::string& dosPath, ReadableFile& file, std::string* opened = nullptr) const;
  // Opens the file a listing of the directory dosDir showed for the host
  // name host, whatever file its DOS name has come to stand for since.
  FileStatus ReadListedFile(const std::string& dosDir, const std::string& host, ReadableFile& file,
                            std::string* opened = nullptr) const;
  // Replaces (or creates) the file of a DOS path with bytes, atomically. A
  // name without a directory goes into the current directory itself, never
  // into another of the same name: a current directory that was removed
  // is reported as gone. Only a file listed under exactly this DOS name is
  // replaced; a name the listing gives another file as alias is refused. A
  // link is followed and the file it leads to replaced in its own
  // directory, if it lies on the drive. The write counts as done once the
  // host has kept the file. written, when given, is set to the host path
  // of the file replaced as its directory names it (a link, not where it
  // leads), or left empty when the host cannot name the directory.
  FileStatus ReplaceFile(const std::string& dosPath, const std::vector<uint8_t>& bytes,
                         std::string* written = nullptr) const;
  // As ReplaceFile for a name without a directory that a listing showed for
  // the host file own when it was opened or written. An alias stands for a
  // file only while its directory's names stay as they were, so in own's
  // directory it is own that is replaced, under its host name, whatever
  // file the name has come to stand for. In any other directory name came
  // from no listing of it: where it is an alias there, it is another
  // file's, and is refused as taken.
  FileStatus ReplaceOwnFile(const std::string& name, const std::string& own, const std::vector<uint8_t>& bytes,
                            std::string* written = nullptr) const;

 private:
  std::string DriveRoot() const;       // root with links resolved
  // The host path of a directory of the drive that can be listed, or empty.
  std::string ListablePath(const std::string& dosDir) const;
  // The directory of a DOS path's last component, as ReplaceFile writes
  // into it, with the name; empty, with error set, when there is none.
  std::string WriteDir(const std::string& dosPath, std::string& name, FileError& error) const;
  // Replaces host in dir (a host path, "." for the working directory),
  // following a link on the drive.
  FileStatus WriteInto(std::string dir, std::string host, const std::vector<uint8_t>& bytes,
                       std::string* written) const;
  Host& host_;
  std::string root_;
};

}  // namespace platform
