/*
 * Tunes glibc's malloc through mallopt and malloc_trim; with other C libraries both functions are
 * empty.
 */
#include "platform/app/HeapPolicy.hpp"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapPolicy {
void Apply() {
#if defined(__GLIBC__)
    if (std::getenv("MALLOC_MMAP_THRESHOLD_") || std::getenv("GLIBC_TUNABLES")) return;  // the player's choice
    // Any explicit setting also switches off glibc's dynamic raising of this threshold.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace HeapPolicy
