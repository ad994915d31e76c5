/*
 * Turns the real length of a tick into scaled and unscaled clocks; the float clocks are copies of
 * the double sums.
 */
#include "platform/core/Time.hpp"

#include <algorithm>

void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    timeAsDouble = unscaledTimeAsDouble = 0;
    frameCount = 0;
}

void Time::Advance(float realSeconds) {
    const float real = std::clamp(realSeconds, 0.0f, maximumDeltaTime);
    unscaledDeltaTime = real;
    deltaTime = real * std::max(timeScale, 0.0f);
    // The first tick seeds the average; later ones cover a fifth of the gap: 0.010 towards 0.020
    // gives 0.012.
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    timeAsDouble += deltaTime;
    unscaledTimeAsDouble += real;
    time = static_cast<float>(timeAsDouble);
    unscaledTime = static_cast<float>(unscaledTimeAsDouble);
    ++frameCount;
}
