// The DOS view of host names from any bytes. The input's lines are host
// names; its first line is also a search mask and a DOS path.
//  - ShortNames gives every host name one valid, unique DOS name, whatever
//    the order the names come in.
//  - Made into files, every name the directory search lists leads back to a
//    different one of them, and every host name reaches its own file.
//  - Any DOS path resolves inside the drive, or not at all; changing to it
//    keeps the current directory inside, and its DOS name leads back there.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "hosts/scripted_host.h"
#include "machine/disk.h"
#include "machine/dos_names.h"

namespace fs = std::filesystem;

namespace {

// Names may hold any byte; the message shows the unprintable ones in hex.
void Require(bool holds, const std::string& what) {
  if (!holds) {
    std::string shown;
    for (char ch : what) {
      const auto c = static_cast<unsigned char>(ch);
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    std::fprintf(stderr, "dos_names_fuzz: %s\n", shown.c_str());
    std::abort();
  }
}

// A throwaway drive made once: FIXED holds a small tree of awkward names and
// a link to a directory outside the drive; RUN holds each input's files.
struct Drive {
  std::string top = MakeTop();  // holds the drive and a directory outside it
  std::string root = top + "/drive";  // drive C:
  platform::ScriptedHost host;
  platform::Disk disk{host, root};

  static std::string MakeTop() {
    char pattern[] = "/tmp/kalder-fuzz-XXXXXX";
    Require(mkdtemp(pattern) != nullptr, "cannot make a temporary directory");
    return fs::canonical(pattern).string();
  }

  Drive() {
    const std::string fixed = root + "/FIXED";
    for (const char* dir : {"SUB/INNER", "Long Directory Name", "mixed.Case", "a b", "dots.in.name"}) {
      fs::create_directories(fixed + "/" + dir);
    }
    for (const char* file : {"a.txt", "A.TXT", "tiles.col", "x y.col", "SUB/INNER/deep.col", ".hidden"}) {
      std::ofstream(fixed + "/" + file) << "x";
    }
    fs::create_directories(top + "/outside");
    std::ofstream(top + "/outside/secret.col") << "x";
    fs::create_directory_symlink(top + "/outside", fixed + "/out");
    fs::create_directories(root + "/RUN");
    Enter();
  }
  ~Drive() {
    std::error_code ignored;
    fs::remove_all(top, ignored);
  }
  void Enter() const { Require(chdir(root.c_str()) == 0, "cannot enter the drive"); }
};

bool Inside(const std::string& path, const std::string& root) {
  return path == root || path.compare(0, root.size() + 1, root + "/") == 0;
}

// The deepest part of path that exists, with links resolved.
std::string RealExisting(fs::path path) {
  std::error_code error;
  while (!path.empty() && !fs::exists(fs::symlink_status(path, error))) path = path.parent_path();
  return fs::weakly_canonical(path, error).string();
}

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size && lines.size() <= 16; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  return lines;
}

bool HostNameAllowed(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

void CheckShortNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const std::vector<std::string> dos = platform::ShortNames(names);
  Require(dos.size() == names.size(), "not one DOS name per host name");
  std::set<std::string> seen;
  for (size_t i = 0; i < dos.size(); ++i) {
    Require(platform::IsShortName(dos[i]) && platform::UpperCase(dos[i]) == dos[i], "not an 8.3 name: " + dos[i]);
    Require(seen.insert(dos[i]).second, "two names share the DOS name " + dos[i]);
    Require(platform::MatchesMask("*.*", dos[i]) && platform::MatchesMask(dos[i], dos[i]), "mask misses " + dos[i]);
  }
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  std::vector<std::string> dosReversed = platform::ShortNames(reversed);
  std::reverse(dosReversed.begin(), dosReversed.end());
  Require(dosReversed == dos, "DOS names depend on the order of the host names");
}

// The input's names as files: the search and the resolution agree.
void CheckRoundTrip(Drive& drive, const std::vector<std::string>& lines) {
  const std::string run = drive.root + "/RUN";
  std::set<std::string> made;
  for (const std::string& name : lines) {
    if (!HostNameAllowed(name) || made.count(name) != 0) continue;
    std::ofstream file(run + "/" + name);
    if (file) made.insert(name);
  }
  Require(drive.disk.ChangeDir("C:\\RUN"), "cannot change to RUN");
  const std::vector<platform::SearchRec> found = drive.disk.Find("*.*", platform::kAttrAnyFile);
  Require(found.size() == made.size(), "the search does not list every file once");
  std::set<std::string> reached;
  for (const platform::SearchRec& entry : found) {
    const std::string path = drive.disk.HostPath(entry.name);
    Require(path.compare(0, run.size() + 1, run + "/") == 0, "listed name " + entry.name + " leads out of RUN");
    const std::string host = path.substr(run.size() + 1);
    Require(made.count(host) == 1, "listed name " + entry.name + " leads to no file");
    Require(reached.insert(host).second, "listed name " + entry.name + " leads to another entry's file");
  }
  for (const std::string& name : made) {
    // A DOS path separator, or a drive letter in front.
    if (name.find('\\') != std::string::npos || (name.size() >= 2 && name[1] == ':')) continue;
    Require(drive.disk.HostPath(name) == run + "/" + name, "host name " + name + " does not reach its file");
  }
  drive.Enter();
  for (const std::string& name : made) fs::remove(run + "/" + name);
}

void CheckPath(Drive& drive, const std::string& dosPath) {
  Require(drive.disk.ChangeDir("C:\\FIXED"), "cannot change to FIXED");
  // The host sees a path only up to its first NUL.
  const std::string resolved = drive.disk.HostPath(dosPath);
  const std::string path = resolved.substr(0, resolved.find('\0'));
  if (!resolved.empty()) {
    Require(Inside(path, drive.root), dosPath + " resolves outside the drive: " + path);
    Require(Inside(RealExisting(path), drive.root), dosPath + " resolves through a link out of the drive");
  }
  if (drive.disk.ChangeDir(dosPath)) {
    char cwd[PATH_MAX];
    Require(getcwd(cwd, sizeof cwd) != nullptr && Inside(cwd, drive.root), dosPath + " changed out of the drive");
    const std::string current = drive.disk.CurrentDir();
    Require(current.compare(0, 3, "C:\\") == 0, "current directory " + current);
    Require(drive.disk.HostPath(current) == cwd, "current directory " + current + " does not lead back");
    for (const platform::SearchRec& entry : drive.disk.Find("*.*", platform::kAttrAnyFile)) {
      const std::string entryPath = drive.disk.HostPath(entry.name);
      Require(fs::exists(entryPath) && Inside(RealExisting(entryPath), drive.root),
              "listed " + entry.name + " in " + current + " leads nowhere or outside");
    }
  }
  drive.Enter();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Drive drive;
  const std::vector<std::string> lines = Lines(data, size);
  CheckShortNames(lines);
  CheckRoundTrip(drive, lines);
  CheckPath(drive, lines.front());
  const std::string mask = lines.front();
  for (const std::string& name : platform::ShortNames(lines)) {
    Require(platform::MatchesMask(mask, name) == platform::MatchesMask(platform::UpperCase(mask), name),
            "mask " + mask + " depends on case");
  }
  return 0;
}
