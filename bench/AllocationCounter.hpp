#pragma once

#include <cstddef>

// Counts heap allocations made through the global operator new in the benchmark
// binary, so a benchmark can report allocations per tick. Between StartSites and
// PrintSites it also keeps the call stack of every allocation, to find where
// steady play still allocates (STARCOOP_ALLOC_SITES=1 in the steady-play benchmark).
namespace AllocationCounter {
std::size_t Count();
void StartSites();
// Stops keeping stacks and prints the `top` most frequent ones to stderr.
void PrintSites(int top);
}  // namespace AllocationCounter
