#include "platform/tasks/FramePool.hpp"

#include <array>
#include <new>

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses> freeLists{};
std::size_t heapBlocks = 0;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ++heapBlocks;
        return ::operator new(size);
    }
    if (FreeBlock* b = freeLists[c]) {
        freeLists[c] = b->next;
        return b;
    }
    ++heapBlocks;
    return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[c];
    freeLists[c] = b;
}

std::size_t FramePool::HeapBlocks() { return heapBlocks; }
