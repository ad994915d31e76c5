#pragma once

#include <cstdint>

// The clock of the running scene. Values are plain statics, read by game code as
// Time::deltaTime and written by the few owners of the time scale
// (Time::timeScale = 0.2f). The scene advances it once per logic tick.
class Time {
public:
    // Game time of this tick: the tick's real length (at most maximumDeltaTime) times timeScale.
    inline static float deltaTime = 0;
    // Real length of this tick, ignoring the time scale.
    inline static float unscaledDeltaTime = 0;
    // deltaTime smoothed over recent ticks, for displays and effects.
    inline static float smoothDeltaTime = 0;
    // Speed of game time; 0 freezes play, waits, delayed calls and physics.
    inline static float timeScale = 1;
    // Game seconds since the scene started (sum of deltaTime).
    inline static float time = 0;
    // Real seconds since the scene started (sum of unscaledDeltaTime).
    inline static float unscaledTime = 0;
    // The same two clocks in double precision; schedulers use these so long runs stay exact.
    inline static double timeAsDouble = 0;
    inline static double unscaledTimeAsDouble = 0;
    // Number of ticks run so far.
    inline static std::int64_t frameCount = 0;
    // Physics steps this much game time at once.
    inline static constexpr float fixedDeltaTime = 0.02f;
    // A tick longer than this (a stall, a breakpoint) counts as this long.
    inline static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Back to the start of a run: clocks at 0, time scale 1.
    static void Reset();
    // Starts a new tick of `realSeconds` real time.
    static void Advance(float realSeconds);
};
