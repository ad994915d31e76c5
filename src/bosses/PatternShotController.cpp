/*
 * Emits bullet patterns on the library's clock. ShotRoutine walks the patterns in order and hands
 * each volley to Volley, which works out the headings, or fires an aimed burst bullet by bullet
 * itself. Both end in Fire, which takes a bullet from the pool, places it, activates it and
 * launches it. The routine handle in routine_ is shared by starting, stopping and the shooting
 * query, so it is cleared whenever the routine is stopped or runs to its end.
 */
#include "bosses/PatternShotController.hpp"

#include <cmath>

#include "bosses/PatternBullet.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "bosses/PatternClock.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/random/Random.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "player/DVPlayerController.hpp"

void PatternShotController::StartShotRoutine() {
    StopShotRoutine();
    // The old routine has already been stopped, so calling this on an inactive controller just
    // ends the shooting.
    if (!isActiveAndEnabled()) return;
    routine_ = StartCoroutine(ShotRoutine());
}

void PatternShotController::StopShotRoutine() {
    if (routine_.valid()) StopCoroutine(routine_);
    routine_ = {};
}

void PatternShotController::StopAllRoutines() {
    StopAllCoroutines();
    routine_ = {};
}

// The handle can outlive its routine, as when the pattern list is empty and the routine returns
// early, so IsRunning is asked too.
bool PatternShotController::shooting() const { return routine_.valid() && IsRunning(routine_); }

void PatternShotController::RemapReferences(CloneMap& map) {
    map.Remap(target);
    for (ShotPattern& p : patterns) {
        // Remap may rewrite the pointer it is given, so the const template goes through a mutable
        // local and is stored back.
        PatternBullet* bullet = const_cast<PatternBullet*>(p.bullet);
        map.Remap(bullet);
        p.bullet = bullet;
    }
}

Task PatternShotController::Wait(float seconds) {
    float waited = 0;
    // Testing after the wait gives up at least one frame even for 0 seconds, which keeps a looping
    // routine with no delays from spinning forever within a frame.
    do {
        co_await NextFrame();
        waited += PatternClock::DeltaTime();
    } while (waited < seconds);
}

Task PatternShotController::ShotRoutine() {
    if (patterns.empty()) co_return;
    if (startDelay > 0) co_await Wait(startDelay);
    // The spiral angle lives as long as the routine: it carries over from one loop to the next, is
    // shared by all spiral patterns, and starts at 0 again on a restart.
    float turn = 0;
    do {
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            // This reference is held across waits, so the patterns vector must not grow or shrink
            // while the routine runs.
            const ShotPattern& p = patterns[i];
            for (int r = 0; r < std::max(p.repeats, 1); ++r) {
                if (p.kind == ShotKind::AimedBurst) {
                    for (int b = 0; b < p.bulletCount; ++b) {
                        // The aim is taken anew for each bullet, so a burst follows a moving
                        // target. The last bullet skips burstInterval and is followed by
                        // volleyDelay alone.
                        Fire(p, AimHeading(p.angle), p.speed);
                        if (b + 1 < p.bulletCount) co_await Wait(p.burstInterval);
                    }
                } else {
                    Volley(p, turn);
                }
                co_await Wait(p.volleyDelay);
            }
            if (p.endDelay > 0) co_await Wait(p.endDelay);
        }
    } while (loop);
    routine_ = {};
}

void PatternShotController::Volley(const ShotPattern& p, float& turn) {
    const int n = std::max(p.bulletCount, 1);
    // The aim is read once, so all bullets of a volley share one centre.
    const float centre = p.aim ? AimHeading(p.angle) : p.angle;
    switch (p.kind) {
        case ShotKind::Ring:
        case ShotKind::Spiral: {
            const float start = centre + (p.kind == ShotKind::Spiral ? turn : 0);
            for (int i = 0; i < n; ++i)
                Fire(p, start + 360.0f * static_cast<float>(i) / static_cast<float>(n), p.speed);
            // With a step of 12 and a centre of 180, volleys start at 180, 192, 204 and so on;
            // after 30 volleys the turn wraps from 360 to 0.
            if (p.kind == ShotKind::Spiral) turn = std::fmod(turn + p.spiralStep, 360.0f);
            break;
        }
        case ShotKind::RandomSpread:
            for (int i = 0; i < n; ++i) {
                Fire(p, centre + Random::Range(-p.spread / 2, p.spread / 2),
                     p.speed + Random::Range(0.0f, p.speedRange));
            }
            break;
        default: {  // fan, wave and homing lay their bullets out as a fan
            // Five bullets over 60 degrees around 180 are 15 apart: 150, 165, 180, 195 and 210. A
            // single bullet flies along the centre, which also avoids dividing by zero.
            const float step = n > 1 ? p.spread / static_cast<float>(n - 1) : 0;
            const float first = centre - (n > 1 ? p.spread / 2 : 0);
            for (int i = 0; i < n; ++i) Fire(p, first + step * static_cast<float>(i), p.speed);
            break;
        }
    }
}

void PatternShotController::Fire(const ShotPattern& p, float heading, float speed) {
    PatternBulletPool* pool = PatternBulletPool::Instance;
    if (!p.bullet || !pool) {
        Debug::LogError("PatternShotController {}: {}; the volley is skipped", gameObject().name,
                        p.bullet ? "there is no pattern bullet pool" : "a pattern has no bullet template");
        return;
    }
    PatternBullet& bullet = pool->Take(*p.bullet);
    // Parked bullets were reset to the origin, so the position must be set before launch, as Shot
    // starts from where the bullet stands. Activation comes before Shot because Shot starts
    // coroutines on the bullet.
    bullet.transform().SetPosition(transform().position());
    bullet.gameObject().SetActive(true);
    const bool homing = p.kind == ShotKind::Homing;
    const bool wave = p.kind == ShotKind::Wave;
    bullet.Shot(speed, heading, p.accelSpeed, p.accelTurn, homing, homing ? Target() : nullptr, p.homingAngleSpeed,
                wave, p.waveSpeed, p.waveRangeSize, p.pauseAndResume, p.pauseTime, p.resumeTime, PatternAxis::XY);
    ++fired_;
}

Transform* PatternShotController::Target() const {
    // An explicit target wins over the ship. The ship is looked up on each call, so a changed
    // Instance is picked up by the next shot.
    if (target) return target;
    DVPlayerController* ship = DVPlayerController::Instance;
    return ship ? &ship->transform() : nullptr;
}

float PatternShotController::AimHeading(float fallback) const {
    const Transform* t = Target();
    if (!t) return fallback;
    const Vector3 from = transform().position();
    const Vector3 to = t->position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    // Closer than 0.0001 units there is no usable direction, so the fallback heading is kept.
    if (dx * dx + dy * dy < 1e-8f) return fallback;
    // A target straight to the right gives -90 and one to the left gives 90, matching the bullets'
    // counter-clockwise headings.
    return std::atan2(-dx, dy) * Mathf::Rad2Deg;
}
