#include "formats/huffman_code.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace {

// One Huffman tree's depths, unlimited.
std::vector<int> TreeDepths(const std::vector<uint32_t>& frequencies) {
  const size_t symbols = frequencies.size();
  std::vector<size_t> parent(symbols, 0);
  using Node = std::pair<uint64_t, size_t>;  // weight, then node number
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
  for (size_t s = 0; s < symbols; ++s) {
    if (frequencies[s] != 0) queue.push({frequencies[s], s});
  }
  // Inner nodes are numbered from symbols on, each after its children.
  std::vector<size_t> innerParent;
  while (queue.size() > 1) {
    const Node a = queue.top();
    queue.pop();
    const Node b = queue.top();
    queue.pop();
    const size_t inner = symbols + innerParent.size();
    innerParent.push_back(0);
    for (size_t child : {a.second, b.second}) {
      if (child < symbols) {
        parent[child] = inner;
      } else {
        innerParent[child - symbols] = inner;
      }
    }
    queue.push({a.first + b.first, inner});
  }
  // The root is the last inner node; a node's depth is its parent's plus one.
  std::vector<int> innerDepth(innerParent.size(), 0);
  for (size_t i = innerParent.size(); i-- > 0;) {
    if (i + 1 != innerParent.size()) innerDepth[i] = innerDepth[innerParent[i] - symbols] + 1;
  }
  std::vector<int> depths(symbols, 0);
  for (size_t s = 0; s < symbols; ++s) {
    if (frequencies[s] != 0) depths[s] = innerDepth[parent[s] - symbols] + 1;
  }
  return depths;
}

}  // namespace

std::vector<uint8_t> HuffmanLengths(std::vector<uint32_t> frequencies, int maxBits) {
  size_t used = static_cast<size_t>(
      std::count_if(frequencies.begin(), frequencies.end(), [](uint32_t f) { return f != 0; }));
  for (size_t s = 0; used < 2 && s < frequencies.size(); ++s) {
    if (frequencies[s] == 0) {
      frequencies[s] = 1;
      ++used;
    }
  }
  // Too deep a tree comes from very uneven frequencies: flattening them
  // until it fits costs little, as those symbols are rare.
  for (;;) {
    const std::vector<int> depths = TreeDepths(frequencies);
    if (*std::max_element(depths.begin(), depths.end()) <= maxBits) {
      return std::vector<uint8_t>(depths.begin(), depths.end());
    }
    for (uint32_t& f : frequencies) {
      if (f != 0) f = (f >> 1) | 1;
    }
  }
}

std::vector<uint16_t> CanonicalCodes(const std::vector<uint8_t>& lengths) {
  const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  std::vector<uint32_t> count(static_cast<size_t>(longest) + 1, 0);
  for (uint8_t length : lengths) ++count[length];
  count[0] = 0;
  std::vector<uint32_t> next(count.size(), 0);
  uint32_t code = 0;
  for (size_t bits = 1; bits < count.size(); ++bits) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t s = 0; s < lengths.size(); ++s) {
    const uint8_t length = lengths[s];
    if (length == 0) continue;
    uint32_t value = next[length]++;
    uint32_t reversed = 0;
    for (int bit = 0; bit < length; ++bit, value >>= 1) reversed = reversed << 1 | (value & 1);
    codes[s] = static_cast<uint16_t>(reversed);
  }
  return codes;
}
