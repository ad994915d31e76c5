#include "platform/render/ScreenShake.hpp"

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/random/VisualRandom.hpp"

namespace {
struct Shake {
    float strength = 0;
    float seconds = 0;
    float start = 0;
};
Shake& Current() {
    static Shake s;
    return s;
}
float Left(const Shake& s, float now) {
    if (s.seconds <= 0) return 0;
    const float f = 1 - (now - s.start) / s.seconds;
    return f > 0 ? s.strength * f * f : 0;
}
}  // namespace

void ScreenShake::Kick(float strength, float seconds) {
    if (strength <= 0 || seconds <= 0) return;
    Shake& s = Current();
    const float now = Time::unscaledTime;
    if (Left(s, now) >= strength) return;
    s = {strength, seconds, now};
}

Vector2 ScreenShake::Offset() {
    const float amount = Left(Current(), Time::unscaledTime) * std::max(scale, 0.0f);
    if (amount <= 0) return {};
    return {VisualRandom::Range(-amount, amount), VisualRandom::Range(-amount, amount)};
}

void ScreenShake::Reset() { Current() = {}; }
