#pragma once

#include <cstdint>

// The colour numbers of the grey three-dimensional look: surfaces, lit
// edges, shadows, and etched lines and captions.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kGrey = 7;
constexpr uint8_t kDarkGrey = 8;
constexpr uint8_t kWhite = 15;
