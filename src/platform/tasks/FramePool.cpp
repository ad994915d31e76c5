/*
 * Serves frames from one free list per size class and falls back to the heap when a list is empty;
 * requests beyond the last class bypass the lists. Free must get the same size as Allocate, since
 * blocks carry no header and the class is worked out from the size alone.
 */
#include "platform/tasks/FramePool.hpp"

#include <algorithm>
#include <array>
#include <new>

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses> freeLists{};
std::array<std::size_t, kClasses> blocks{};  // taken from the heap, by class
std::array<std::size_t, kClasses> inUse{};
std::array<std::size_t, kClasses> peaks{};
std::size_t heapBlocks = 0;

// Rounds up to whole granules: 64 bytes gives class 0, 65 gives class 1 (128-byte blocks), 4097
// gives 64, past the last class. A size of 0 wraps to a huge value and so also goes to the heap.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ++heapBlocks;
        return ::operator new(size);
    }
    peaks[c] = std::max(peaks[c], ++inUse[c]);
    if (FreeBlock* b = freeLists[c]) {
        freeLists[c] = b->next;
        return b;
    }
    ++heapBlocks;
    ++blocks[c];
    return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    --inUse[c];
    // The link is stored in the freed block itself, so freeing needs no extra memory.
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[c];
    freeLists[c] = b;
}

void FramePool::Reserve(std::size_t size, std::size_t count) {
    if (size == 0) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return;
    // blocks counts those in use as well as free ones: with 3 taken already, a count of 5 adds 2.
    for (; blocks[c] < count; ++blocks[c], ++heapBlocks) {
        auto* b = static_cast<FreeBlock*>(::operator new((c + 1) * kGranule));
        b->next = freeLists[c];
        freeLists[c] = b;
    }
}

std::size_t FramePool::HeapBlocks() { return heapBlocks; }

std::vector<std::pair<std::size_t, std::size_t>> FramePool::Peaks() {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t c = 0; c < kClasses; ++c) {
        if (peaks[c] > 0) out.emplace_back((c + 1) * kGranule, peaks[c]);
    }
    return out;
}
