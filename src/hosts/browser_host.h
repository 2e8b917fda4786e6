#pragma once

#include <memory>
#include <string>
#include <vector>

#include "machine/host.h"
#include "machine/keyboard.h"

namespace platform {

// The web page: video memory on the page's canvas (#screen) at the scale
// the page gives it, pointer, touch and keyboard events from the canvas,
// and what a touch screen's keyboard types into the page's field
// (#keys-field), the waits yielding to the browser, drive C: in the
// browser's storage (browser_drive.js). Emscripten stays inside these two.
//
// Of the host's optional calls:
//  [ ] FramePeriodMs: the browser gives no period; its animation frames
//      tell the refreshes instead.
//  [X] TellsRefreshes, LastRefreshMs: the page's animation frames.
//  [X] SetUnsavedWork: the page warns before it is left with unsaved work.
//  [X] FilesChanged: the changed files are stored in the browser's storage.
//  [X] The picture view: a picture in the page's panel.
//  [X] Announce: the page's message line, a status region screen readers
//      read.
//
// programKeys are the shortcuts the program acts on: the page keeps them
// from the browser, which keeps its own action for any other.
std::unique_ptr<Host> MakeBrowserHost(std::vector<Shortcut> programKeys);

// Makes root the drive kept in the browser's storage, with every file kept
// there, then makes root + currentDir (created when missing) the working
// directory. The folder copies, outside the drive, is kept there too, as
// the program leaves it. False when the browser gives no storage.
[[nodiscard]] bool OpenBrowserDrive(const std::string& root, const std::string& currentDir, const std::string& copies);

// Tells the page the program has ended with code.
void ReportProgramEnd(int code);

}  // namespace platform
