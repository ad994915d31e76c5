#pragma once

#include <cstddef>

// Counts heap allocations made through the global operator new in the benchmark
// binary, so a benchmark can report allocations per tick.
namespace AllocationCounter {
std::size_t Count();
}
