#include "AllocationCounter.hpp"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> box2dAllocations{0};

constexpr int kDepth = 12;
using Stack = std::array<void*, kDepth>;
std::atomic<bool> recording{false};
thread_local bool inRecorder = false;
std::map<Stack, std::size_t>* sites = nullptr;

// Unused under the sanitizers, where nothing replaces operator new.
[[maybe_unused]] void RecordSite() {
    if (!recording.load(std::memory_order_relaxed) || inRecorder) return;
    inRecorder = true;  // the map and backtrace allocate themselves
    // Zero-filled because backtrace may return fewer than ten frames: the unused tail must be
    // equal for equal stacks to share one map key.
    Stack stack{};
    backtrace(stack.data(), kDepth);
    if (sites) ++(*sites)[stack];
    inRecorder = false;
}
}  // namespace

void AllocationCounter::StartSites() {
    inRecorder = true;
    if (!sites) sites = new std::map<Stack, std::size_t>();
    sites->clear();
    inRecorder = false;
    recording = true;
}

void AllocationCounter::PrintSites(int top) {
    recording = false;
    if (!sites) return;
    inRecorder = true;
    std::vector<std::pair<std::size_t, Stack>> byCount;
    for (const auto& [stack, n] : *sites) byCount.emplace_back(n, stack);
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < top && i < static_cast<int>(byCount.size()); ++i) {
        std::fprintf(stderr, "%zu allocations from:\n", byCount[i].first);
        Stack stack = byCount[i].second;
        // Frame 0 is Allocate; operator new reaches it by a tail call, so frame 1 is already its caller.
        backtrace_symbols_fd(stack.data() + 1, kDepth - 1, 2);
    }
    inRecorder = false;
}

// Under the sanitizers their allocator must see every allocation: nothing is
// replaced and every count reads 0 (such builds only check that the benchmarks run).
#ifndef STARCOOP_SANITIZED
namespace {
void* Allocate(std::size_t size) {
    if (!inRecorder) allocations.fetch_add(1, std::memory_order_relaxed);  // the recorder's own are not counted
    RecordSite();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Box2D takes its memory through b2Alloc_Default, which its shared library calls
// by the dynamic linker's lookup: defined here, it is counted like operator new.
void* b2Alloc_Default(std::int32_t size) {
    if (!inRecorder) box2dAllocations.fetch_add(1, std::memory_order_relaxed);
    return Allocate(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) { std::free(mem); }
#endif

std::size_t AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }
std::size_t AllocationCounter::Box2DCount() { return box2dAllocations.load(std::memory_order_relaxed); }
