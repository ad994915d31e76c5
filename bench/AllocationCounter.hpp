#pragma once

#include <cstddef>

// Counts heap allocations made through the global operator new in the benchmark
// binary and those Box2D makes through its allocation function, so a benchmark
// can report allocations per tick. Between StartSites and
// PrintSites it also keeps the call stack of every allocation, to find where
// steady play still allocates (STARCOOP_ALLOC_SITES=1 in the steady-play benchmark).
namespace AllocationCounter {
std::size_t Count();
// Those of Count made by Box2D.
std::size_t Box2DCount();
void StartSites();
// Stops keeping stacks and prints the `top` most frequent ones to stderr.
void PrintSites(int top);
}  // namespace AllocationCounter
