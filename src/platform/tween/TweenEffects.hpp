#pragma once

#include <cstdint>

#include "platform/math/Vector.hpp"

// The offsets of shake and punch tweens as functions of their eased progress p in
// [0, 1]. Both start and end at a zero offset, exactly.
namespace TweenEffects {

// A shake visits `segments - 1` points one after the other (linearly between them),
// starting and ending at the rest value. Point i lies on alternate sides: in x/y its
// direction is 45° + (i - 1) · 180° turned by up to ±randomness degrees, at a
// distance of the strength (per axis); in z it alternates +/- with its size cut by
// up to randomness/180. With fadeOut the points shrink linearly toward the end. The
// random turns come from `seed` alone, so a shake is the same on every run.
struct Shake {
    Vector3 strength;
    int segments = 2;
    float randomness = 90;  // degrees, 0 to 180
    bool fadeOut = true;
    std::uint64_t seed = 0;
};

// Segments of a shake of `duration` seconds with `vibrato` shakes per second (at least 2).
int ShakeSegments(float duration, int vibrato);
Vector3 ShakeOffset(const Shake& shake, float p);

// A punch swings to `punch` and back, then to the other side and back, and so on:
// `halfSwings` swings whose size falls linearly to 0; the swings to the other side
// are scaled by `elasticity` (0: it never passes the rest value, 1: full swings).
int PunchHalfSwings(float duration, int vibrato);
Vector3 PunchOffset(Vector3 punch, int halfSwings, float elasticity, float p);

// A well-mixed 64-bit value from `x` (SplitMix64 finaliser), for seeding per tween.
std::uint64_t Mix(std::uint64_t x);

}  // namespace TweenEffects
