#pragma once

#include <memory>

#include "machine/host.h"

namespace platform {

// A real window showing video memory in the EGA colours, scaled by the
// largest whole factor that fits the display. SDL stays inside its .cpp.
std::unique_ptr<Host> MakeSdlHost();

}  // namespace platform
