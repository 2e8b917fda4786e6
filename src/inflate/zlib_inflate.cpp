#include "inflate/zlib_inflate.h"

#include <zlib.h>

#include <utility>

#include "formats/aseprite_file.h"

namespace {

// windowBits as zlib takes them: negative for a raw stream, with no zlib
// header or check.
Inflated InflateStream(int windowBits, const std::vector<uint8_t>& deflated, size_t maxBytes, std::vector<uint8_t>& body) {
  z_stream stream{};
  if (inflateInit2(&stream, windowBits) != Z_OK) return Inflated::kDamaged;
  // One byte of room beyond the most, so a stream that goes on past it is
  // told from one that ends there.
  body.assign(maxBytes + 1, 0);
  stream.next_in = const_cast<Bytef*>(deflated.data());
  stream.avail_in = static_cast<uInt>(deflated.size());
  stream.next_out = body.data();
  stream.avail_out = static_cast<uInt>(body.size());
  const int result = inflate(&stream, Z_FINISH);
  const size_t made = body.size() - stream.avail_out;
  inflateEnd(&stream);
  body.resize(made);
  if (made > maxBytes) return Inflated::kTooLarge;
  // Bytes after the stream's end are no part of it: the link was changed.
  if (result != Z_STREAM_END || stream.avail_in != 0) return Inflated::kDamaged;
  return Inflated::kBody;
}

}  // namespace

Inflated ZlibInflate(const std::vector<uint8_t>& deflated, size_t maxBytes, std::vector<uint8_t>& body) {
  return InflateStream(-MAX_WBITS, deflated, maxBytes, body);
}

platform::ErrorOr<std::vector<uint8_t>> ZlibInflateExactly(const std::vector<uint8_t>& stream, size_t size) {
  std::vector<uint8_t> body;
  const Inflated outcome = InflateStream(MAX_WBITS, stream, size, body);
  return CelPixels(outcome, std::move(body), size);
}
