/*
 * Flies one pattern bullet from launch to parking. Shot stores the settings of the flight and
 * starts two coroutines: one steers and moves the bullet frame by frame, the other deactivates it
 * when the level ends. Deactivation, whatever its cause, goes through OnDisable, which ends the
 * flight and hands the bullet back to its pool.
 */
#include "bosses/PatternBullet.hpp"

#include <cmath>

#include "bosses/PatternBulletPool.hpp"
#include "bosses/PatternClock.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace {
// The heading (0 = up, counter-clockwise) of a direction in the plane of motion.
float HeadingOf(float dx, float dy) { return std::atan2(-dx, dy) * Mathf::Rad2Deg; }
}  // namespace

void PatternBullet::Shot(float speed, float angle, float accelSpeed, float accelTurn, bool homing,
                         Transform* homingTarget, float homingAngleSpeed, bool wave, float waveSpeed,
                         float waveRangeSize, bool pauseAndResume, float pauseTime, float resumeTime,
                         PatternAxis axisMove) {
    // A second launch in flight would start a second Motion, and the bullet would then move twice
    // per frame.
    if (_Shooting) return;
    _Shooting = true;
    speed_ = speed;
    accelSpeed_ = accelSpeed;
    accelTurn_ = accelTurn;
    homing_ = homing;
    homingTarget_ = homingTarget;
    homingAngleSpeed_ = homingAngleSpeed;
    wave_ = wave;
    waveSpeed_ = waveSpeed;
    waveRangeSize_ = waveRangeSize;
    pauseAndResume_ = pauseAndResume;
    pauseTime_ = pauseTime;
    resumeTime_ = resumeTime;
    axis_ = axisMove;
    heading_ = angle;
    baseAngle_ = angle;
    frame_ = 0;
    elapsed_ = 0;
    StartCoroutine(CheckState());
    StartCoroutine(Motion());
}

Task PatternBullet::CheckState() {
    co_await WaitUntil(
        [] { return DVGameManager::stateGame == StateGame::Win || DVGameManager::stateGame == StateGame::GameOver; });
    gameObject().SetActive(false);
}

Task PatternBullet::Motion() {
    for (;;) {
        Step(PatternClock::DeltaTime());
        co_await NextFrame();
        elapsed_ += PatternClock::DeltaTime();
        // The clock keeps counting while the bullet is held; otherwise elapsed_ would never reach
        // resumeTime_ and the bullet would hang for good.
        while (InPauseWindow()) {
            co_await NextFrame();
            elapsed_ += PatternClock::DeltaTime();
        }
    }
}

bool PatternBullet::InPauseWindow() const {
    // With pauseTime 1 and resumeTime 2 the bullet is held from 1 s up to, but not including, 2 s.
    // A resume time at or before the pause time means no pause.
    return pauseAndResume_ && pauseTime_ >= 0 && pauseTime_ < resumeTime_ && pauseTime_ <= elapsed_ &&
           elapsed_ < resumeTime_;
}

void PatternBullet::Step(float dt) {
    Transform& t = transform();
    const Vector3 p = t.position();
    // Homing comes before the weave. A homing bullet without a target or turning speed falls
    // through to the branches below.
    if (homing_ && homingTarget_ && homingAngleSpeed_ > 0) {
        const Vector3 target = homingTarget_->position();
        const float want = axis_ == PatternAxis::XY ? HeadingOf(target.x - p.x, target.y - p.y)
                                                    : HeadingOf(target.x - p.x, target.z - p.z);
        const float turn = homingAngleSpeed_ * dt;
        // DeltaAngle takes the shorter way round, so 350 to 10 is a turn of +20. At 90 degrees per
        // second and a frame of 0.02 s, just 1.8 of them are turned.
        heading_ += Mathf::Clamp(Mathf::DeltaAngle(heading_, want), -turn, turn);
    } else if (wave_) {
        baseAngle_ += accelTurn_ * dt;
        if (waveSpeed_ > 0 && waveRangeSize_ > 0) {
            // A range of 30 swings the heading 15 degrees to either side of baseAngle_. The phase
            // is in radians and counts frames: a waveSpeed of 5 adds 0.05 per frame, about 126
            // frames for a full swing.
            heading_ = baseAngle_ + waveRangeSize_ / 2 * std::sin(static_cast<float>(frame_) * waveSpeed_ / 100);
        }
        ++frame_;
    } else {
        heading_ += accelTurn_ * dt;
    }

    speed_ += accelSpeed_ * dt;
    const float rad = heading_ * Mathf::Deg2Rad;
    // The minus sign makes angles grow counter-clockwise: heading 90 moves the bullet toward
    // negative x.
    const float dx = -std::sin(rad) * speed_ * dt;
    const float dy = std::cos(rad) * speed_ * dt;
    if (axis_ == PatternAxis::XY) {
        t.SetPosition({p.x + dx, p.y + dy, p.z});
        t.localEulerAngles = {0, 0, heading_};
    } else {
        t.SetPosition({p.x + dx, p.y, p.z + dy});
    }
}

void PatternBullet::OnCloned() {
    Cloneable<PatternBullet>::OnCloned();
    _Shooting = false;
    speed_ = 0;
    homingTarget_ = nullptr;
    heading_ = 0;
    baseAngle_ = 0;
    frame_ = 0;
    elapsed_ = 0;
    // This has to be cleared before the pool deactivates the new copy, or OnDisable would park it
    // under the original's bucket.
    pool_ = nullptr;
    bucket_ = -1;
}

void PatternBullet::OnDisable() {
    _Shooting = false;
    transform().SetPosition({0, 0, 0});
    transform().SetEulerAngles({0, 0, 0});
    homingTarget_ = nullptr;
    if (pool_) pool_->Park(*this);
}
