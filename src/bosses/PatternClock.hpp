#pragma once

#include "platform/core/Time.hpp"

// The frame time of the bullet-pattern library: game time times the library's
// own time scale, so that every pattern and pattern bullet can be paused or
// slowed together without touching the game's time scale.
class PatternClock {
public:
    // 0 pauses every shot routine and every pattern bullet; 1 runs them on game time.
    inline static float timeScale = 1;

    static float DeltaTime() { return Time::deltaTime * timeScale; }
};
