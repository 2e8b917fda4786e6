#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "machine/disk.h"
#include "machine/heap.h"
#include "machine/keyboard.h"

// The DOS runtime as the application calls it: heap, keyboard, clock and
// speaker, and drive C:, each a plain operation on the current machine, as
// screen/graph.h is for graphics and mouse/mouse_state.h for the mouse.
using platform::HeapMark;
using platform::kAttrArchive;
using platform::kAttrDirectory;
using platform::FileError;
using platform::FileStatus;
using platform::ReadableFile;
using platform::kScanDelete;
using platform::kScanEnd;
using platform::kScanHome;
using platform::kScanLeft;
using platform::kScanRight;
using platform::SearchRec;
using platform::Shortcut;
using platform::kShortcutDown;
using platform::kShortcutLeft;
using platform::kShortcutRight;
using platform::kShortcutUp;

// Running out of heap ends the program with "Runtime error 203"; a block is
// freed with the size it was taken with.
void* GetMem(uint32_t size);
void FreeMem(void* block, uint32_t size);
HeapMark MarkHeap();
// Frees every block taken since mark.
void ReleaseHeap(HeapMark mark);

// Waits for a key: its character code, or 0 and then its scan code.
uint8_t ReadKey();
// The oldest Ctrl+key not yet taken, without waiting; false when none.
[[nodiscard]] bool TakeShortcut(Shortcut& shortcut);
void DropShortcuts();

// Every loop that polls the mouse ends each of its passes with EndPass: the
// pass has acted on all it read. The next mouse change reaches the program
// only after it, so every test of a pass sees the same mouse and a tap acts
// once; a pass that changed nothing lets the machine wait for input.
void EndPass();
// For the pass under way: the loop has more to do at ClockMs() dueMs even
// when no input comes, so a wait for input ends by then.
void WakeAt(uint32_t dueMs);

// Presents the picture first, so a timed hold is seen.
void Delay(uint16_t ms);
// Milliseconds of the machine's clock, from an arbitrary start; the
// scripted host's clock is virtual.
uint32_t ClockMs();
// Silent at 18 Hz and below.
void Sound(uint16_t frequency);
void NoSound();

// Drive C: by DOS names. ListableDir gives "C:\" or "C:\TILES\WORK": the
// current directory, or its nearest ancestor that can be listed.
std::string ListableDir();
// "C:\" or "C:\TILES\WORK".
std::string CurrentDosDir();
// Makes dosDir the current directory; false, and nothing changed, when it
// cannot be.
[[nodiscard]] bool ChangeDir(const std::string& dosDir);
// The entries of the directory dosDir matching mask whose attributes attr
// allows, with their names and directory and hidden bits only; the current
// directory stays as it is.
std::vector<SearchRec> FindNamesIn(const std::string& dosDir, const std::string& mask, uint8_t attr);
// nullptr when the file cannot be opened or is no regular file.
std::FILE* OpenFile(const std::string& dosPath, const char* mode);
// A regular file opened for reading where the reader asks; opened, when
// given, is set to the host path of the file.
FileStatus ReadFile(const std::string& dosPath, ReadableFile& file, std::string* opened = nullptr);
// The file a listing of dosDir showed for the host name host, opened for
// reading as ReadFile opens it, whatever its DOS name stands for now.
FileStatus ReadListedFile(const std::string& dosDir, const std::string& host, ReadableFile& file,
                          std::string* opened = nullptr);
// Replaces the file atomically, or says why it did not; written, when
// given, is set to the host path of the file replaced.
FileStatus ReplaceFile(const std::string& dosPath, const std::vector<uint8_t>& bytes, std::string* written = nullptr);
// Replaces the file that the listing showed under name when it was opened
// or written, own, whatever name has come to stand for since (see Disk).
FileStatus ReplaceOwnFile(const std::string& name, const std::string& own, const std::vector<uint8_t>& bytes,
                          std::string* written = nullptr);
// The DOS path of a host path, as the file selection window gives it;
// empty when the drive cannot name it.
std::string DosPath(const std::string& hostPath);
// The host path of the current directory.
std::string CurrentHostDir();
