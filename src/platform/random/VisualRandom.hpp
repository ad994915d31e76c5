#pragma once

#include <cstdint>

// A second random generator, for looks only: the scatter of explosion debris,
// the turn of a blast, the twinkle of a coin. Play never reads it, so how much
// an effect draws changes nothing in a seeded run of the game's Random, and a
// recorded run plays the same whatever the effects do.
class VisualRandom {
public:
    static void InitState(std::uint64_t seed);
    // Uniform float in [0, 1].
    static float value();
    // Uniform float in [min, max].
    static float Range(float min, float max);
};
