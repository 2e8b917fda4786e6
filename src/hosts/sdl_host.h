#pragma once

#include <memory>

#include "machine/host.h"

namespace platform {

// A real window showing video memory in the EGA colours, scaled by the
// largest whole factor that fits the display. SDL stays inside its .cpp.
//
// Of the host's optional calls:
//  [X] FramePeriodMs: the display mode's refresh period, where SDL knows it.
//  [ ] TellsRefreshes, LastRefreshMs: SDL tells nothing of the display's
//      refreshes; a frame may go out at any moment.
//  [ ] SetUnsavedWork: a closed window asks nothing; the editor keeps its
//      own copy of unsaved work.
//  [ ] FilesChanged: files are kept as written.
//  [X] The picture view: a window of its own beside the screen's.
//  [ ] Announce: the window has no text beside the screen.
std::unique_ptr<Host> MakeSdlHost();

}  // namespace platform
