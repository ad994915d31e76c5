#include "platform/tween/Ease.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // The ends are returned as they are so a finished tween lands exactly on its
    // end value whatever the rounding of the curve's formula.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI * 0.5f);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
    }
    return t;
}
