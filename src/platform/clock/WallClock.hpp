#pragma once

#include <cstdint>
#include <optional>

// The wall clock as UTC seconds since 1970-01-01: a moment that means the same
// on every day and in every time zone, for waits that must survive closing
// the game (and midnight). Tests fix it.
namespace WallClock {
std::int64_t UnixSeconds();
// Fixes UnixSeconds() for tests; nothing: the system clock again.
void SetForTests(std::optional<std::int64_t> fixed);
}  // namespace WallClock
