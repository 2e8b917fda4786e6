#include "formats/huffman_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The sum over the codes of 2^-length, in units of 2^-maxBits: exactly
// 2^maxBits for a complete prefix code.
uint64_t Kraft(const std::vector<uint8_t>& lengths, int maxBits) {
  uint64_t sum = 0;
  for (uint8_t length : lengths) {
    if (length != 0) sum += uint64_t{1} << (maxBits - length);
  }
  return sum;
}

TEST(HuffmanCode, LengthsStayWithinTheLimitAndMakeACompleteCode) {
  // Fibonacci counts give the deepest tree there is: 29 levels unlimited.
  std::vector<uint32_t> fibonacci = {1, 1};
  while (fibonacci.size() < 30) fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
  struct Case {
    const char* what;
    std::vector<uint32_t> counts;
    int maxBits;
  };
  const std::vector<Case> cases = {
      {"fibonacci", fibonacci, 15},
      {"fibonacci in seven bits", std::vector<uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
      {"even", std::vector<uint32_t>(16, 5), 15},
      {"one symbol used", {0, 0, 9, 0}, 15},
      {"none used", {0, 0, 0}, 15},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> lengths = HuffmanLengths(c.counts, c.maxBits);
    ASSERT_EQ(lengths.size(), c.counts.size()) << c.what;
    for (size_t s = 0; s < lengths.size(); ++s) {
      EXPECT_LE(lengths[s], c.maxBits) << c.what << " symbol " << s;
      if (c.counts[s] != 0) {
        EXPECT_NE(lengths[s], 0) << c.what << " symbol " << s << " has no code";
      }
    }
    EXPECT_EQ(Kraft(lengths, c.maxBits), uint64_t{1} << c.maxBits) << c.what << ": not a complete code";
  }
}

// Deflate's own example: lengths 3 3 3 3 3 2 4 4 give the codes 010 011
// 100 101 110 00 1110 1111, stored bit-reversed.
TEST(HuffmanCode, CanonicalCodesFollowFromTheLengths) {
  const std::vector<uint16_t> codes = CanonicalCodes({3, 3, 3, 3, 3, 2, 4, 4});
  EXPECT_EQ(codes, (std::vector<uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111}));
}

}  // namespace
