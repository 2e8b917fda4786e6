#pragma once

#include <cstdint>
#include <string>

#include "screen/counted_text.h"

// A name or entry of a directory level: an 8.3 name, or a directory's name
// with its marker.
using EntryText = CountedText<13>;

constexpr uint8_t kMaxLevels = 10;
constexpr uint8_t kMaxEntries = 150;
// Last character of a directory entry. Search results are upper case, so no
// file entry ends in it.
constexpr char kDirMarker = 'd';

// One level of the directory chain: level 1 is the drive's root ("C:\"),
// every deeper level a directory in the one above, named without any "\".
// Built in place in a heap block and never destroyed: the dialog releases
// the heap when it closes. Its texts hold their characters in place, so a
// level owns nothing beyond its block.
// A new DirLevel is a cleared one.
struct DirLevel {
  uint8_t firstShown = 1;  // entry in the first row when last drawn
  uint8_t count = 0;
  EntryText name;
  EntryText entries[kMaxEntries + 1];  // numbered 1..150; entry 0 unused
};

// The dialog's levels, valid only while it is open: levels 1..LevelCount
// are open, each a subdirectory of the one before; the rest are cleared.
extern DirLevel* Levels[kMaxLevels + 1];  // numbered 1..10; entry 0 unused
extern Text CurrentDir;
extern uint8_t LevelCount;

// Takes the ten level buffers, cleared, from the machine's heap.
void InitLevels();
void ClearLevel(uint8_t k);
// Splits the current directory into levels 1..LevelCount. Deeper than ten
// levels, the dialog opens at the ancestor on level 10; a current directory
// that cannot be listed (removed, unreadable) opens at its nearest ancestor
// that can.
void SplitCurrentPath();
// Lists level k's directory: the files that match mask, then every plain
// subdirectory with its marker, sorted. The current directory stays as it
// is, so the dialog never has to find its way back into it. A directory
// that cannot be read lists nothing. Beyond 150 entries the
// subdirectories are kept first, so the user can always walk on, and files
// fill the rest in sorted order.
void ListLevel(uint8_t k, const Text& mask);
// The host name the listing of level k gave the file entry dosName: the
// file a click chooses is the one that was listed, though a file made
// meanwhile may have taken its alias. Kept in the program's own memory,
// beside the levels' heap blocks; empty for an entry not listed.
std::string ListedHostName(uint8_t k, const std::string& dosName);
// Forgets the host names of every level, as the dialog closes.
void ForgetListedHostNames();
// Sorts entries 1..n of level k by their character codes.
void SortLevel(uint8_t k, uint8_t n);
// "C:\" for level 1, else "C:\TILES\WORK" without a final "\".
Text LevelPath(uint8_t k);
