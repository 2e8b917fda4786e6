#include "formats/zlib_stream.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "formats/huffman_code.h"

namespace {

constexpr size_t kWindow = 32768;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 258;
constexpr int kHashBits = 15;
// How many earlier places with the same first three bytes are compared at
// most: enough for the short repeats of a picture, bounded for speed.
constexpr int kMaxChain = 48;
// Each block gets codes of its own, so a long stream follows its content.
constexpr size_t kBlockTokens = size_t{1} << 16;
constexpr size_t kStoredMost = 65535;

constexpr uint16_t kEndOfBlock = 256;
constexpr size_t kLiteralSymbols = 286;
constexpr size_t kDistanceSymbols = 30;
constexpr size_t kCodeLengthSymbols = 19;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthBits = 7;

constexpr uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,
                                      33,   49,   65,   97,   129,  193,   257,   385,   513,   769,
                                      1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kCodeLengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A literal byte (distance 0) or a copy of length bytes from distance back.
struct Token {
  uint16_t lengthOrByte;
  uint16_t distance;
};

// The code whose base is the largest not above value.
template <size_t N>
size_t CodeFor(const uint16_t (&bases)[N], size_t value) {
  return static_cast<size_t>(std::upper_bound(std::begin(bases), std::end(bases), value) - std::begin(bases)) - 1;
}

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  // The count low bits of value, least significant first.
  void Put(uint32_t value, int count) {
    bits_ |= uint64_t{value} << count_;
    count_ += count;
    while (count_ >= 8) {
      out_.push_back(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }

  void Finish() {
    if (count_ > 0) out_.push_back(static_cast<uint8_t>(bits_));
    bits_ = 0;
    count_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t bits_ = 0;
  int count_ = 0;
};

std::vector<Token> FindRepeats(const std::vector<uint8_t>& bytes, size_t repeatDistance) {
  const size_t size = bytes.size();
  std::vector<Token> tokens;
  std::vector<int32_t> head(size_t{1} << kHashBits, -1);
  std::vector<int32_t> previous(kWindow, -1);
  const auto hash = [&](size_t at) {
    const uint32_t three = uint32_t{bytes[at]} << 16 | uint32_t{bytes[at + 1]} << 8 | bytes[at + 2];
    return (three * 2654435761u) >> (32 - kHashBits);
  };
  const auto remember = [&](size_t at) {
    if (at + kMinMatch > size) return;
    const uint32_t h = hash(at);
    previous[at & (kWindow - 1)] = head[h];
    head[h] = static_cast<int32_t>(at);
  };
  const auto matching = [&](size_t at, size_t from) {
    const size_t limit = std::min(kMaxMatch, size - at);
    size_t length = 0;
    while (length < limit && bytes[from + length] == bytes[at + length]) ++length;
    return length;
  };
  size_t at = 0;
  while (at < size) {
    size_t best = 0, bestDistance = 0;
    if (at + kMinMatch <= size) {
      if (repeatDistance != 0 && repeatDistance <= kWindow && at >= repeatDistance) {
        best = matching(at, at - repeatDistance);
        bestDistance = repeatDistance;
      }
      int32_t candidate = head[hash(at)];
      for (int steps = 0; candidate >= 0 && steps < kMaxChain && best < kMaxMatch; ++steps) {
        const size_t distance = at - static_cast<size_t>(candidate);
        if (distance > kWindow) break;
        const size_t length = matching(at, static_cast<size_t>(candidate));
        if (length > best || (length == best && distance < bestDistance)) {
          best = length;
          bestDistance = distance;
        }
        const int32_t next = previous[static_cast<size_t>(candidate) & (kWindow - 1)];
        if (next >= candidate) break;
        candidate = next;
      }
    }
    if (best >= kMinMatch) {
      tokens.push_back({static_cast<uint16_t>(best), static_cast<uint16_t>(bestDistance)});
      for (size_t k = 0; k < best; ++k) remember(at + k);
      at += best;
    } else {
      tokens.push_back({bytes[at], 0});
      remember(at);
      ++at;
    }
  }
  return tokens;
}

struct Codes {
  std::vector<uint8_t> lengths;
  std::vector<uint16_t> codes;
};

Codes MakeCodes(std::vector<uint8_t> lengths) {
  Codes made{std::move(lengths), {}};
  made.codes = CanonicalCodes(made.lengths);
  return made;
}

// Deflate's fixed codes: no table in the stream.
Codes FixedLiteralCodes() {
  std::vector<uint8_t> lengths(288, 8);
  std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
  std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
  return MakeCodes(lengths);
}

Codes FixedDistanceCodes() { return MakeCodes(std::vector<uint8_t>(kDistanceSymbols, 5)); }

// A code length of the table, or a run of them: the symbol, its extra bits
// and their count.
struct LengthItem {
  uint8_t symbol;
  uint8_t extra;
  uint8_t extraBits;
};

// The code lengths as deflate's table stores them: 16 repeats the last
// length 3 to 6 times, 17 and 18 give 3 to 10 and 11 to 138 zeros.
std::vector<LengthItem> RunsOf(const std::vector<uint8_t>& lengths) {
  std::vector<LengthItem> items;
  for (size_t i = 0; i < lengths.size();) {
    const uint8_t value = lengths[i];
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == value) ++run;
    i += run;
    if (value == 0) {
      while (run >= 11) {
        const size_t n = std::min<size_t>(run, 138);
        items.push_back({18, static_cast<uint8_t>(n - 11), 7});
        run -= n;
      }
      if (run >= 3) {
        items.push_back({17, static_cast<uint8_t>(run - 3), 3});
        run = 0;
      }
    } else {
      items.push_back({value, 0, 0});
      --run;
      while (run >= 3) {
        const size_t n = std::min<size_t>(run, 6);
        items.push_back({16, static_cast<uint8_t>(n - 3), 2});
        run -= n;
      }
    }
    for (; run > 0; --run) items.push_back({value, 0, 0});
  }
  return items;
}

// How many of the lengths are stored: trailing zeros are left out, down to
// the least the format takes.
size_t StoredCount(const std::vector<uint8_t>& lengths, size_t least) {
  size_t count = lengths.size();
  while (count > least && lengths[count - 1] == 0) --count;
  return count;
}

// A block's own codes and the table that declares them.
struct DynamicTable {
  Codes literals;
  Codes distances;
  size_t literalCount = 0;
  size_t distanceCount = 0;
  std::vector<LengthItem> items;
  Codes lengthCodes;
  size_t lengthCodeCount = 0;

  uint64_t Bits() const {
    uint64_t bits = 5 + 5 + 4 + 3 * uint64_t{lengthCodeCount};
    for (const LengthItem& item : items) bits += lengthCodes.lengths[item.symbol] + uint64_t{item.extraBits};
    return bits;
  }
};

DynamicTable MakeTable(const std::vector<uint32_t>& literalCounts, const std::vector<uint32_t>& distanceCounts) {
  DynamicTable table;
  table.literals = MakeCodes(HuffmanLengths(literalCounts, kMaxCodeBits));
  table.distances = MakeCodes(HuffmanLengths(distanceCounts, kMaxCodeBits));
  table.literalCount = StoredCount(table.literals.lengths, 257);
  table.distanceCount = StoredCount(table.distances.lengths, 1);
  const auto& literals = table.literals.lengths;
  const auto& distances = table.distances.lengths;
  std::vector<uint8_t> all(literals.begin(), literals.begin() + static_cast<std::ptrdiff_t>(table.literalCount));
  all.insert(all.end(), distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(table.distanceCount));
  table.items = RunsOf(all);
  std::vector<uint32_t> itemCounts(kCodeLengthSymbols, 0);
  for (const LengthItem& item : table.items) ++itemCounts[item.symbol];
  table.lengthCodes = MakeCodes(HuffmanLengths(itemCounts, kMaxCodeLengthBits));
  std::vector<uint8_t> ordered;
  for (uint8_t symbol : kCodeLengthOrder) ordered.push_back(table.lengthCodes.lengths[symbol]);
  table.lengthCodeCount = StoredCount(ordered, 4);
  return table;
}

uint64_t TokenBits(const Token* first, const Token* last, const Codes& literals, const Codes& distances) {
  uint64_t bits = literals.lengths[kEndOfBlock];
  for (const Token* t = first; t != last; ++t) {
    if (t->distance == 0) {
      bits += literals.lengths[t->lengthOrByte];
      continue;
    }
    const size_t length = CodeFor(kLengthBase, t->lengthOrByte), distance = CodeFor(kDistanceBase, t->distance);
    bits += literals.lengths[257 + length] + uint64_t{kLengthExtra[length]} + distances.lengths[distance] +
            kDistanceExtra[distance];
  }
  return bits;
}

void PutTokens(BitWriter& out, const Token* first, const Token* last, const Codes& literals, const Codes& distances) {
  for (const Token* t = first; t != last; ++t) {
    if (t->distance == 0) {
      out.Put(literals.codes[t->lengthOrByte], literals.lengths[t->lengthOrByte]);
      continue;
    }
    const size_t length = CodeFor(kLengthBase, t->lengthOrByte), distance = CodeFor(kDistanceBase, t->distance);
    out.Put(literals.codes[257 + length], literals.lengths[257 + length]);
    out.Put(static_cast<uint32_t>(t->lengthOrByte - kLengthBase[length]), kLengthExtra[length]);
    out.Put(distances.codes[distance], distances.lengths[distance]);
    out.Put(static_cast<uint32_t>(t->distance - kDistanceBase[distance]), kDistanceExtra[distance]);
  }
  out.Put(literals.codes[kEndOfBlock], literals.lengths[kEndOfBlock]);
}

// Bytes as they are, in as many stored blocks as their 16-bit lengths
// need; each begins on a byte.
void PutStored(BitWriter& out, const uint8_t* bytes, size_t count, bool final) {
  size_t done = 0;
  do {
    const size_t part = std::min(count - done, kStoredMost);
    out.Put(final && done + part == count ? 1 : 0, 1);
    out.Put(0, 2);
    out.Finish();
    out.Put(static_cast<uint32_t>(part), 16);
    out.Put(static_cast<uint32_t>(~part & 0xFFFF), 16);
    for (size_t i = 0; i < part; ++i) out.Put(bytes[done + i], 8);
    done += part;
  } while (done < count);
}

// The tokens in fixed or their own codes, or the bytes they stand for as
// they are, whichever is shortest: bytes that do not compress grow by a
// few bytes only.
void PutBlock(BitWriter& out, const Token* first, const Token* last, const uint8_t* bytes, size_t byteCount,
              bool final) {
  std::vector<uint32_t> literalCounts(kLiteralSymbols, 0), distanceCounts(kDistanceSymbols, 0);
  literalCounts[kEndOfBlock] = 1;
  for (const Token* t = first; t != last; ++t) {
    if (t->distance == 0) {
      ++literalCounts[t->lengthOrByte];
    } else {
      ++literalCounts[257 + CodeFor(kLengthBase, t->lengthOrByte)];
      ++distanceCounts[CodeFor(kDistanceBase, t->distance)];
    }
  }
  static const Codes fixedLiterals = FixedLiteralCodes(), fixedDistances = FixedDistanceCodes();
  const DynamicTable table = MakeTable(literalCounts, distanceCounts);
  const uint64_t dynamicBits = table.Bits() + TokenBits(first, last, table.literals, table.distances);
  const uint64_t fixedBits = TokenBits(first, last, fixedLiterals, fixedDistances);
  // Each stored part: its three bits and the length twice. The bits to the
  // next byte are left out, so a block that would be no longer stored is
  // stored, and none comes out longer than its bytes and five a part.
  const uint64_t storedBits = 8 * uint64_t{byteCount} + 35 * (byteCount / kStoredMost + 1);
  if (storedBits <= std::min(dynamicBits, fixedBits)) {
    PutStored(out, bytes, byteCount, final);
    return;
  }
  const bool dynamic = dynamicBits < fixedBits;
  out.Put(final ? 1 : 0, 1);
  out.Put(dynamic ? 2 : 1, 2);
  if (!dynamic) {
    PutTokens(out, first, last, fixedLiterals, fixedDistances);
    return;
  }
  out.Put(static_cast<uint32_t>(table.literalCount - 257), 5);
  out.Put(static_cast<uint32_t>(table.distanceCount - 1), 5);
  out.Put(static_cast<uint32_t>(table.lengthCodeCount - 4), 4);
  for (size_t i = 0; i < table.lengthCodeCount; ++i) out.Put(table.lengthCodes.lengths[kCodeLengthOrder[i]], 3);
  for (const LengthItem& item : table.items) {
    out.Put(table.lengthCodes.codes[item.symbol], table.lengthCodes.lengths[item.symbol]);
    out.Put(item.extra, item.extraBits);
  }
  PutTokens(out, first, last, table.literals, table.distances);
}

uint32_t Adler32(const std::vector<uint8_t>& bytes) {
  constexpr uint32_t kModulus = 65521;
  // The most bytes summed before the sums can overflow 32 bits.
  constexpr size_t kRun = 5552;
  uint32_t a = 1, b = 0;
  for (size_t start = 0; start < bytes.size(); start += kRun) {
    const size_t end = std::min(bytes.size(), start + kRun);
    for (size_t i = start; i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return b << 16 | a;
}

}  // namespace

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes, size_t repeatDistance) {
  std::vector<uint8_t> out;
  const std::vector<Token> tokens = FindRepeats(bytes, repeatDistance);
  BitWriter writer(out);
  size_t start = 0, byte = 0;
  do {
    const size_t end = std::min(tokens.size(), start + kBlockTokens);
    size_t byteCount = 0;
    for (size_t t = start; t < end; ++t) byteCount += tokens[t].distance == 0 ? size_t{1} : size_t{tokens[t].lengthOrByte};
    PutBlock(writer, tokens.data() + start, tokens.data() + end, bytes.data() + byte, byteCount, end == tokens.size());
    start = end;
    byte += byteCount;
  } while (start < tokens.size());
  writer.Finish();
  return out;
}

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& bytes, size_t repeatDistance) {
  // Deflate with a 32 KiB window; the check bits make the pair a multiple of 31.
  std::vector<uint8_t> out = {0x78, 0x9C};
  const std::vector<uint8_t> deflated = Deflate(bytes, repeatDistance);
  out.insert(out.end(), deflated.begin(), deflated.end());
  const uint32_t check = Adler32(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(check >> shift));
  return out;
}
