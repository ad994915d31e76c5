/*
 * Computes shake and punch offsets from progress alone, keeping no state between calls, so a tween
 * can jump to any progress. A shake finds its segment and blends two points derived by hashing the
 * seed; a punch finds its half swing and follows a sine arc.
 */
#include "platform/tween/TweenEffects.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.hpp"

namespace TweenEffects {

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

namespace {
// Uniform in [0, 1) for point `i` and draw `channel` of a shake; stateless, so
// any point can be computed on its own.
float Unit(std::uint64_t seed, int i, int channel) {
    // Four inputs are set aside per point, so channels 0 to 3 never share one with another point.
    const std::uint64_t h = Mix(seed ^ Mix(static_cast<std::uint64_t>(i) * 4 + static_cast<std::uint64_t>(channel)));
    // The 24 bits kept fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

Vector3 ShakePoint(const Shake& s, int i) {
    // Both end points are the rest value, which joins the shake to it without a jump.
    if (i <= 0 || i >= s.segments) return {};
    const float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(s.segments) : 1.0f;
    const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
    const float degrees = 45.0f + static_cast<float>(i - 1) * 180.0f + (Unit(s.seed, i, 0) * 2.0f - 1.0f) * randomness;
    const float rad = degrees * Mathf::Deg2Rad;
    const float zSide = (i % 2 == 1) ? 1.0f : -1.0f;
    // At randomness 90 the z size stays above 0.5 and reaches at most 1.
    const float zSize = 1.0f - Unit(s.seed, i, 1) * randomness / 180.0f;
    return {std::cos(rad) * s.strength.x * fade, std::sin(rad) * s.strength.y * fade,
            zSide * zSize * s.strength.z * fade};
}
}  // namespace

int ShakeSegments(float duration, int vibrato) {
    // A single segment would have no point between its ends and so no movement.
    return std::max(2, static_cast<int>(std::lround(std::max(0.0f, duration) * static_cast<float>(vibrato))));
}

Vector3 ShakeOffset(const Shake& shake, float p) {
    if (!(p > 0.0f) || p >= 1.0f) return {};
    const float s = p * static_cast<float>(shake.segments);
    // Progress just below 1 can round up to `segments`; the cap keeps the last segment in use.
    const int i = std::min(static_cast<int>(s), shake.segments - 1);
    const float f = s - static_cast<float>(i);
    return Vector3::Lerp(ShakePoint(shake, i), ShakePoint(shake, i + 1), f);
}

int PunchHalfSwings(float duration, int vibrato) {
    return std::max(1, static_cast<int>(std::lround(std::max(0.0f, duration) * static_cast<float>(vibrato))));
}

Vector3 PunchOffset(Vector3 punch, int halfSwings, float elasticity, float p) {
    if (!(p > 0.0f) || p >= 1.0f) return {};
    const int k = std::max(1, halfSwings);
    const float s = p * static_cast<float>(k);
    const int j = std::min(static_cast<int>(s), k - 1);
    const float f = s - static_cast<float>(j);
    // With 4 half swings and elasticity 0.5 the sizes are 1, -0.375, 0.5 and -0.125.
    float size = 1.0f - static_cast<float>(j) / static_cast<float>(k);
    if (j % 2 == 1) size *= -std::clamp(elasticity, 0.0f, 1.0f);
    // The sine is zero where swings meet, so the change of size and side causes no jump.
    return punch * (size * std::sin(Mathf::PI * f));
}

}  // namespace TweenEffects
