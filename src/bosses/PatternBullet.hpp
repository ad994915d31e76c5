#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class PatternBulletPool;

// Plane in which a pattern bullet moves: the screen (x, y) or the horizontal plane (x, z).
enum class PatternAxis { XY, XZ };

// A bullet of the bullet-pattern library. The emitting controller places it
// and calls Shot; from then on it steers and moves itself every frame on the
// library's frame time, and vanishes when the level is won or lost. A heading
// of 0 points up the screen; angles grow counter-clockwise.
class PatternBullet : public Cloneable<PatternBullet> {
public:
    // True from launch until deactivation.
    bool _Shooting = false;

    PatternBullet() = default;
    PatternBullet(const PatternBullet&) = default;

    // Launches the bullet from where it stands. Ignored while it is flying.
    void Shot(float speed, float angle, float accelSpeed, float accelTurn, bool homing, Transform* homingTarget,
              float homingAngleSpeed, bool wave, float waveSpeed, float waveRangeSize, bool pauseAndResume,
              float pauseTime, float resumeTime, PatternAxis axisMove);

    // Current heading in degrees and speed in units per second.
    float heading() const { return heading_; }
    float speed() const { return speed_; }
    // Seconds of library time since launch (pauses included).
    float elapsed() const { return elapsed_; }

    void OnDisable() override;
    // A copy is a fresh bullet: not flying and not yet filed in any pool. (The
    // flight's settings are read only in flight, and Shot sets them all.)
    void OnCloned() override;

private:
    friend class PatternBulletPool;

    Task CheckState();
    Task Motion();
    // One frame of steering and travel over `dt` seconds.
    void Step(float dt);
    bool InPauseWindow() const;

    float speed_ = 0;
    float accelSpeed_ = 0;
    float accelTurn_ = 0;
    bool homing_ = false;
    Transform* homingTarget_ = nullptr;
    float homingAngleSpeed_ = 0;
    bool wave_ = false;
    float waveSpeed_ = 0;
    float waveRangeSize_ = 0;
    bool pauseAndResume_ = false;
    float pauseTime_ = 0;
    float resumeTime_ = 0;
    PatternAxis axis_ = PatternAxis::XY;

    float heading_ = 0;
    float baseAngle_ = 0;  // the weave's centre line
    int frame_ = 0;        // frames steered by the weave
    float elapsed_ = 0;

    PatternBulletPool* pool_ = nullptr;  // the pool that made this bullet, if any
    int bucket_ = -1;                    // its template's entry in that pool
};
