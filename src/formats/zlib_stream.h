#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes as a zlib stream: deflate with a 32 KiB window, each block in
// fixed or in its own Huffman codes or stored as it is, whichever is
// shortest (so bytes that do not compress grow by a few bytes), then the
// Adler-32 of the bytes. repeatDistance, when not 0, is how far back the
// bytes tend to repeat themselves (a picture's row), looked at first at
// every place: a repeat that far back is what a plain search misses among
// the nearer ones.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& bytes, size_t repeatDistance = 0);
// The same deflate alone, without the zlib header and check: what a link
// carries, where every byte counts.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes, size_t repeatDistance = 0);
