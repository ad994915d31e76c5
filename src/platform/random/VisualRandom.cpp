#include "platform/random/VisualRandom.hpp"

namespace {
// xorshift64*: a few instructions per draw, and the same sequence everywhere.
std::uint64_t& State() {
    static std::uint64_t s = 0x9e3779b97f4a7c15ULL;
    return s;
}
}  // namespace

void VisualRandom::InitState(std::uint64_t seed) { State() = seed ? seed : 0x9e3779b97f4a7c15ULL; }

float VisualRandom::value() {
    std::uint64_t& s = State();
    s ^= s >> 12u;
    s ^= s << 25u;
    s ^= s >> 27u;
    const std::uint64_t r = s * 0x2545f4914f6cdd1dULL;
    return static_cast<float>(r >> 40u) / 16777215.0f;
}

float VisualRandom::Range(float min, float max) { return min + (max - min) * value(); }
