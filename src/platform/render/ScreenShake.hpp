#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class Camera;

// A short shake of the world view: the ship blown up, a rocket, a boss going
// down. It moves only where the world is drawn, never the camera's object,
// and its jitter comes from VisualRandom: play cannot see it.
class ScreenShake {
public:
    // Global strength, 0 to turn shaking off (the "ScreenShake" content setting).
    inline static float scale = 1;

    // Starts a shake of `strength` world units on the main camera, fading out
    // over `seconds` of real time; a stronger shake running meanwhile is kept.
    static void Kick(float strength, float seconds);
    // Where `camera`'s view stands off its position now (zero when still).
    static Vector2 Offset(const Camera& camera);
};

// Shakes the screen each time its object is shown (the death explosion of the
// ship, the rocket's blast, a boss's explosion).
class ShakeOnEnable : public Cloneable<ShakeOnEnable> {
public:
    float strength = 0.2f;  // world units
    float seconds = 0.35f;

    void OnEnable() override { ScreenShake::Kick(strength, seconds); }
};

// The content setting: a template holding it sets ScreenShake::scale as it is read.
class ScreenShakeSetting : public Cloneable<ScreenShakeSetting> {};
