#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/share_link.h"

// A raw deflate stream inflated by zlib, at most maxBytes of it: zlib
// stops as soon as the stream would give more.
Inflated ZlibInflate(const std::vector<uint8_t>& deflated, size_t maxBytes, std::vector<uint8_t>& body);
