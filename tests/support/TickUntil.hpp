#pragma once

// Runs a scene (or anything that ticks) at the game's 60 ticks per second until
// a condition holds or a number of seconds of ticks has passed.

#include "platform/core/Scene.hpp"

namespace support {

inline constexpr float kTick = 1.0f / 60;

// Calls `step` (one tick) until `done` holds, at most `seconds` × 60 times;
// whether `done` holds at the end.
template <class Step, class Pred>
bool StepUntil(Step step, Pred done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) step();
    return done();
}

template <class Pred>
bool TickUntil(Scene& scene, Pred done, float seconds) {
    return StepUntil([&scene] { scene.Tick(kTick); }, done, seconds);
}

}  // namespace support
