#pragma once

#include <cstddef>

// Recycling allocator for coroutine frames. Frames are grouped in 64-byte size
// classes; a freed frame goes on its class's free list and the next frame of that
// class reuses it, so a steady game allocates no new frames. Main thread only.
namespace FramePool {
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// Blocks ever taken from the heap (for benchmarks and leak checks).
std::size_t HeapBlocks();
}  // namespace FramePool
