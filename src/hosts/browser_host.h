#pragma once

#include <memory>
#include <string>

#include "machine/host.h"

namespace platform {

// The web page: video memory on the page's canvas (#screen) at the scale
// the page gives it, pointer, touch and keyboard events from the canvas,
// the waits yielding to the browser. Emscripten stays inside its .cpp.
std::unique_ptr<Host> MakeBrowserHost();

// Mounts the browser's storage at root as the drive and loads what it
// keeps, then makes root + currentDir (created when missing) the working
// directory. False when the browser gives no storage.
bool OpenBrowserDrive(const std::string& root, const std::string& currentDir);

// Tells the page the program has ended with code.
void ReportProgramEnd(int code);

}  // namespace platform
