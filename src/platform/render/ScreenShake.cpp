/*
 * Keeps one shake record on the camera and works out its remaining strength from unscaled time on
 * demand, so nothing has to tick or clear it. Kick writes the record and Offset reads it, both
 * through the same fade.
 */
#include "platform/render/ScreenShake.hpp"

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/random/VisualRandom.hpp"
#include "platform/render/Camera.hpp"

namespace {
float Left(const Camera::Shake& s, float now) {
    const float elapsed = now - s.start;
    if (s.seconds <= 0 || elapsed < 0 || elapsed >= s.seconds) return 0;
    // The fade is squared: halfway through a shake of 0.2, f is 0.5 and 0.05 is left.
    const float f = 1 - elapsed / s.seconds;
    return s.strength * f * f;
}
}  // namespace

void ScreenShake::Kick(float strength, float seconds) {
    Camera* camera = Camera::main();
    if (!camera || strength <= 0 || seconds <= 0) return;
    const float now = Time::unscaledTime;
    if (Left(camera->shake, now) >= strength) return;
    camera->shake = {strength, seconds, now};
}

Vector2 ScreenShake::Offset(const Camera& camera) {
    const float amount = Left(camera.shake, Time::unscaledTime) * std::max(scale, 0.0f);
    if (amount <= 0) return {};
    return {VisualRandom::Range(-amount, amount), VisualRandom::Range(-amount, amount)};
}
