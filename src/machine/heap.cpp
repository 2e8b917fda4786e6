#include "machine/heap.h"

#include "machine/machine.h"

namespace platform {

Heap::Heap(uint32_t capacity) : capacity_(capacity) {}

void* Heap::Allocate(uint32_t size) {
  if (size > capacity_ - used_) Halt("Runtime error 203", 203);
  Block block{std::make_unique<uint8_t[]>(size), size};
  uint8_t* bytes = block.bytes.get();
  blocks_.emplace(next_++, std::move(block));
  used_ += size;
  return bytes;
}

// Freeing what was never taken, or with another size, is the runtime's
// invalid pointer operation: it would corrupt the DOS heap.
void Heap::Free(void* block, uint32_t size) {
  for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
    if (it->second.bytes.get() != block) continue;
    if (it->second.size != size) break;
    used_ -= size;
    blocks_.erase(it);
    return;
  }
  Halt("Runtime error 204", 204);
}

void Heap::Release(HeapMark mark) {
  for (auto it = blocks_.lower_bound(mark); it != blocks_.end(); it = blocks_.erase(it)) {
    used_ -= it->second.size;
  }
}

}  // namespace platform
