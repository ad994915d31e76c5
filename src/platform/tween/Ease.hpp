#pragma once

// Shapes of a tween's progress over time. `OutQuad` is what a tween uses unless
// it is told otherwise.
enum class Ease {
    Linear,
    OutQuad,
    InSine,
    OutSine,
    OutBack,  // overshoots the end value, then settles on it; see Easing::kDefaultOvershoot
};

namespace Easing {
// How far OutBack goes past the end by default (about 10 % of the change).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for a linear progress `t`; t is clamped to [0, 1] and the ends
// are exact (0 gives 0, 1 gives 1). Only OutBack reads `overshoot`.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
}  // namespace Easing
