/*
 * Writes one stderr line per start-up stage, if the environment asks for it.
 */
#include "platform/io/StartupTrace.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
bool Enabled() {
    // Read once, at the first Mark; changing the variable later has no effect. Unset, empty and
    // "0" all mean off.
    static const bool on = [] {
        const char* v = std::getenv("STARCOOP_STARTUP_TRACE");
        return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
    }();
    return on;
}
}  // namespace

void StartupTrace::Mark(const char* stage) {
    if (!Enabled()) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const double ms = static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    std::fprintf(stderr, "startup-trace %.3f %s\n", ms, stage);
}
