#pragma once

// How the C library's allocator gives memory back to the system. By default
// glibc raises its "big block" threshold to the size of the largest block freed
// so far, so after the first music track or atlas page is freed, blocks of
// megabytes (PCM, converted sounds, texture storage, pools) are carved out of
// the main heap, whose middle never goes back to the system: resident memory
// then keeps the high-water mark of every level played. A fixed threshold keeps
// such blocks in pages of their own, returned when freed.
namespace HeapPolicy {
// Blocks at least this large get pages of their own (and give them back when
// freed). 64 KiB rather than 256: blocks between the two, made and freed at
// level changes (rasterised art, the renderer's uploads), left holes in the
// heap that kept a campaign's memory about 2 MiB higher (7 minutes of
// autopilot play, side by side); a frame costs the same.
inline constexpr int kOwnPagesFrom = 64 * 1024;

// Fixes the threshold, unless the player tuned the allocator (MALLOC_MMAP_THRESHOLD_
// or GLIBC_TUNABLES); nothing on other C libraries. Call once, early.
void Apply();
// Hands the free pages inside the heap back to the system; for moments after
// a burst of building and freeing (a level has loaded), never per frame.
void ReturnFreePages();
}  // namespace HeapPolicy
