#pragma once

#include <cstdint>

#include "platform/host.h"

namespace platform {

// The picture a window shows: 640 x 480 colour indices (low four bits) as
// ARGB in the EGA colours, with the driver's arrow drawn over it where and
// while the pointer is visible. Video memory itself never holds the arrow.
// Rows of argb lie pitch pixels apart.
void ComposeFrame(const uint8_t* pixels, const PointerImage& pointer, uint32_t* argb, int pitch);

}  // namespace platform
