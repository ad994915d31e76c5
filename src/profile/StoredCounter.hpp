#pragma once

#include <string_view>

// Counters of deeds are read back in [0, kMaxStoredCounter]: a negative or
// absurdly large stored value is clamped with a log line, so a damaged profile
// can neither crash the rows nor overflow a counter that is counted on from it.
inline constexpr int kMaxStoredCounter = 1'000'000'000;

// The counter stored under `key` (absent = 0), clamped as above.
int ReadStoredCounter(std::string_view key);
