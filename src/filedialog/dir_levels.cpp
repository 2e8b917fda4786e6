/*
 * Holds the chain of open directories behind the dialog: splits the current path into levels,
 * lists and sorts the entries of a level, and joins level names back into a path. InitLevels must
 * have made the buffers before the level functions touch them. ListLevel needs the names of levels
 * 1 to k in place, since it searches LevelPath(k). Host names stay in maps beside the levels, so
 * clearing or relisting a level has to renew both.
 */
#include "filedialog/dir_levels.h"

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "machine/dos_names.h"
#include "runtime/runtime.h"

DirLevel* Levels[kMaxLevels + 1];
Text CurrentDir;
uint8_t LevelCount = 0;

namespace {
// By level, the host names of its file entries, by their DOS names.
std::map<std::string, std::string> ListedHostNames[kMaxLevels + 1];
}  // namespace

void InitLevels() {
  for (uint8_t k = 1; k <= kMaxLevels; ++k) Levels[k] = new (GetMem(sizeof(DirLevel))) DirLevel;
}

void ClearLevel(uint8_t k) {
  *Levels[k] = DirLevel();
  ListedHostNames[k].clear();
}

std::string ListedHostName(uint8_t k, const std::string& dosName) {
  const auto found = ListedHostNames[k].find(dosName);
  return found == ListedHostNames[k].end() ? std::string() : found->second;
}

void ForgetListedHostNames() {
  for (auto& names : ListedHostNames) names.clear();
}

void SplitCurrentPath() {
  CurrentDir = ListableDir();
  std::string rest = CurrentDir;
  LevelCount = 0;
  size_t p;
  // From "C:\TILES\WORK" the loop takes "C:\" and "TILES" and leaves "WORK" for the code below;
  // from "C:\" alone nothing is left.
  while (LevelCount < kMaxLevels && (p = rest.find('\\')) != std::string::npos) {
    ++LevelCount;
    Levels[LevelCount]->name = rest.substr(0, LevelCount == 1 ? p + 1 : p);
    rest.erase(0, p + 1);
  }
  if (rest.empty()) return;
  if (LevelCount < kMaxLevels) {
    ++LevelCount;
    Levels[LevelCount]->name = rest;
  } else {
    // Too deep: the dialog opens at level 10, and its path line says so.
    CurrentDir = LevelPath(LevelCount);
  }
}

void ListLevel(uint8_t k, const Text& mask) {
  DirLevel& level = *Levels[k];
  // These point into found, which has to stay unchanged until the entries are copied.
  std::vector<const SearchRec*> files;
  std::vector<std::string> dirs;
  // The file pass (mask, archive) and the directory pass ("*.*",
  // directory) from one reading, so a large directory is read once.
  const uint8_t both = kAttrArchive | kAttrDirectory;
  const std::vector<SearchRec> found = FindNamesIn(LevelPath(k), "*.*", both);
  for (const SearchRec& r : found) {
    // A subdirectory must carry the directory attribute alone: one with a further attribute bit is
    // left out, as are "." and "..".
    if ((r.attr & kAttrDirectory) == 0) {
      if (platform::MatchesMask(mask, r.name)) files.push_back(&r);
    } else if (r.attr == kAttrDirectory && r.name[0] != '.') {
      dirs.push_back(r.name + kDirMarker);
    }
  }
  // With 30 subdirectories and 200 files, all 30 and the first 120 files by name stay.
  if (files.size() + dirs.size() > kMaxEntries) {
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end(), [](const SearchRec* a, const SearchRec* b) { return a->name < b->name; });
    if (dirs.size() > kMaxEntries) dirs.resize(kMaxEntries);
    files.resize(kMaxEntries - dirs.size());
  }
  uint8_t n = 0;
  ListedHostNames[k].clear();
  for (const SearchRec* file : files) {
    level.entries[++n] = file->name;
    ListedHostNames[k][file->name] = file->host;
  }
  for (const std::string& name : dirs) level.entries[++n] = name;
  for (uint8_t e = n + 1; e <= kMaxEntries; ++e) level.entries[e] = EntryText();
  SortLevel(k, n);
  level.count = n;
}

// Bubble sort in both directions: the upward pass carries the largest entry to the end, the
// downward pass the smallest to the front, and a round without exchanges ends it. The bounds are
// signed because n = 0 makes hi -1. The marker takes part in the comparison, so "ART.COL" comes
// before "ARTd".
void SortLevel(uint8_t k, uint8_t n) {
  EntryText* entries = Levels[k]->entries;
  int16_t hi = static_cast<int16_t>(n - 1);
  int16_t lo = 1;
  int16_t exchanges;
  do {
    exchanges = 0;
    for (int16_t j = lo; j <= hi; ++j) {
      if (entries[j + 1].str() < entries[j].str()) {
        std::swap(entries[j], entries[j + 1]);
        ++exchanges;
      }
    }
    --hi;
    for (int16_t j = hi; j >= lo; --j) {
      if (entries[j + 1].str() < entries[j].str()) {
        std::swap(entries[j], entries[j + 1]);
        ++exchanges;
      }
    }
    ++lo;
  } while (exchanges != 0);
}

Text LevelPath(uint8_t k) {
  Text path = Levels[1]->name.str();
  for (uint8_t i = 2; i <= k; ++i) {
    if (i > 2) path += "\\";
    path += Levels[i]->name;
  }
  return path;
}
