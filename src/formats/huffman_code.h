#pragma once

#include <cstdint>
#include <vector>

// Prefix codes as deflate stores them: each symbol's code length, from
// which the codes follow in canonical order.

// Code lengths of at most maxBits for symbols of the given frequencies: 0
// for a symbol that never occurs. At least two symbols get a code, so the
// code is always complete, as every inflater accepts.
std::vector<uint8_t> HuffmanLengths(std::vector<uint32_t> frequencies, int maxBits);

// The canonical codes of those lengths, each bit-reversed, ready to be
// written least significant bit first.
std::vector<uint16_t> CanonicalCodes(const std::vector<uint8_t>& lengths);
