#pragma once

// Start-up stages with their times, for finding what delays the first frame.
// With STARCOOP_STARTUP_TRACE set (to anything but "0"), every Mark writes
// "startup-trace <ms> <stage>" to stderr, where <ms> is the monotonic clock
// (CLOCK_MONOTONIC, the clock a launcher reads before it starts the game) in
// milliseconds, so the launcher can tell each stage's time since launch.
// Without it a Mark costs one test of a flag.
namespace StartupTrace {
void Mark(const char* stage);
}  // namespace StartupTrace
