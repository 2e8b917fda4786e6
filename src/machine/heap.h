#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace platform {

using HeapMark = uint64_t;

// The program's heap: sized blocks, and a mark with release back to it.
// Running out ends the program with "Runtime error 203", exit code 203.
class Heap {
 public:
  static constexpr uint32_t kDefaultCapacity = 400 * 1024;
  explicit Heap(uint32_t capacity = kDefaultCapacity);

  void* Allocate(uint32_t size);
  // Frees a block taken by Allocate; size must be the one it was taken with.
  // Anything else ends the program with "Runtime error 204", as DOS's runtime
  // does for an invalid pointer operation.
  void Free(void* block, uint32_t size);
  HeapMark Mark() const { return next_; }
  // Frees every block taken since the mark.
  void Release(HeapMark mark);

  uint32_t Used() const { return used_; }
  uint32_t Capacity() const { return capacity_; }

 private:
  struct Block {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t size;
  };
  uint32_t capacity_;
  uint32_t used_ = 0;
  HeapMark next_ = 0;
  std::map<HeapMark, Block> blocks_;  // by order of allocation
};

}  // namespace platform
