/*
 * Draws all its numbers from one shared PCG32 stream, seeded with 0 on first use until InitState
 * reseeds it. Float and int draws advance the same state, so adding, removing or reordering a draw
 * shifts the results of those after it.
 */
#include "platform/random/Random.hpp"

namespace {
// PCG32 (XSH RR): small, fast, and the same sequence on every compiler and library.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint64_t seed = 0;

    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask keeps the left shift below 32 when rot is 0; shifting by the full width is
        // undefined.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(std::uint64_t s) {
        seed = s;
        state = 0;
        // The increment must be odd for the generator to reach its full period.
        inc = (s << 1u) | 1u;
        Next();
        state += 0x853c49e6748fea9bULL ^ s;
        Next();
    }
};

Pcg32& Gen() {
    static Pcg32 g = [] {
        Pcg32 p;
        p.Seed(0);
        return p;
    }();
    return g;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Gen().Seed(seed); }
std::uint64_t Random::seed() { return Gen().seed; }
std::uint32_t Random::NextUInt() { return Gen().Next(); }
std::uint64_t Random::State() { return Gen().state; }

float Random::value() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max == min) return min;
    const bool reversed = max < min;
    const std::int64_t lo = reversed ? max : min;
    const std::int64_t span = reversed ? static_cast<std::int64_t>(min) - max : static_cast<std::int64_t>(max) - min;
    if (span <= 1) return min;
    // Rejection keeps the draw unbiased.
    const auto range = static_cast<std::uint32_t>(span);
    // The largest usable multiple of range: for 10 it is 4294967290, and the six draws from there
    // up are repeated.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    std::uint32_t r;
    do {
        r = Gen().Next();
    } while (r >= limit);
    const std::int64_t offset = r % range;
    // Range(5, 2) has lo 2 and offsets 0 to 2, giving 3 to 5.
    return static_cast<int>(reversed ? lo + 1 + offset : lo + offset);
}
