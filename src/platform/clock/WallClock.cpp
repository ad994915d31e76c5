/*
 * Reads the system clock in whole seconds, unless SetForTests holds a value in the function-local
 * static that both functions share.
 */
#include "platform/clock/WallClock.hpp"

#include <chrono>

namespace {
std::optional<std::int64_t>& Fixed() {
    static std::optional<std::int64_t> fixed;
    return fixed;
}
}  // namespace

std::int64_t WallClock::UnixSeconds() {
    if (Fixed()) return *Fixed();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetForTests(std::optional<std::int64_t> fixed) { Fixed() = fixed; }
