#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/share_link.h"
#include "machine/error_or.h"

// A raw deflate stream inflated by zlib, at most maxBytes of it: zlib
// stops as soon as the stream would give more.
Inflated ZlibInflate(const std::vector<uint8_t>& deflated, size_t maxBytes, std::vector<uint8_t>& body);

// A zlib stream (its header and check around the deflate), as an Aseprite
// file's cels are, inflated into exactly size bytes: one that is damaged,
// ends short of size or would grow past it is refused.
platform::ErrorOr<std::vector<uint8_t>> ZlibInflateExactly(const std::vector<uint8_t>& stream, size_t size);
