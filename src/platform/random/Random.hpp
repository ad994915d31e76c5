#pragma once

#include <cstdint>

// The game's one random generator, seeded once per run (--seed) so that a run
// is reproducible from its seed and its input. Ranges follow the usual game
// conventions: float ranges include both ends, int ranges exclude the top.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t seed();
    // Uniform float in [0, 1], both ends included.
    static float value();
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform int in [min, max); min when max <= min + 1. With max < min the range is (max, min].
    static int Range(int min, int max);
    // Raw 32 random bits.
    static std::uint32_t NextUInt();
    // The generator's whole state, for checksums of recorded runs.
    static std::uint64_t State();
};
