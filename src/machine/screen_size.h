#pragma once

#include <cstdint>

namespace platform {

// The screen of the emulated PC, in pixels.
constexpr int16_t kScreenWidth = 640;
constexpr int16_t kScreenHeight = 480;

}  // namespace platform
