#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Recycling allocator for coroutine frames. Frames are grouped in 64-byte size
// classes; a freed frame goes on its class's free list and the next frame of that
// class reuses it, so a steady game allocates no new frames. Main thread only.
namespace FramePool {
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// Makes room for `count` frames of `size` bytes in use at once (those in use
// count), so that play up to that many takes none from the heap.
void Reserve(std::size_t size, std::size_t count);
// Blocks ever taken from the heap (for benchmarks and leak checks).
std::size_t HeapBlocks();
// The most frames in use at once so far, by size class (its block size in bytes), for the classes used.
std::vector<std::pair<std::size_t, std::size_t>> Peaks();
}  // namespace FramePool
