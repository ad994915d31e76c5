#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"

class PatternBullet;
class Transform;

// How one volley of a shot pattern is laid out.
enum class ShotKind : std::uint8_t {
    Fan,           // bulletCount bullets spread evenly over `spread` degrees around the centre heading
    Ring,          // bulletCount bullets evenly round the full circle, starting at the centre heading
    Spiral,        // a ring whose start turns by spiralStep every volley
    AimedBurst,    // bulletCount bullets one after another, each aimed at the target
    RandomSpread,  // bulletCount bullets at random headings within `spread`, random speeds up to speedRange more
    Wave,          // a fan whose bullets weave around their heading
    Homing,        // a fan whose bullets turn toward the target
};
inline constexpr std::size_t kShotKindCount = 7;

// One shot pattern: what its volleys look like, how fast their bullets fly,
// and how many volleys it fires how far apart. Headings are degrees, 0 up the
// screen and 180 straight down.
struct ShotPattern {
    ShotKind kind = ShotKind::Fan;
    const PatternBullet* bullet = nullptr;  // template of the bullets
    int bulletCount = 5;
    float angle = 180;           // centre heading of a volley
    bool aim = false;            // centre each volley on the target instead (fan, wave, homing, random)
    float spread = 60;           // degrees covered by a fan or a random spread
    float speed = 3;             // units per second at launch
    float speedRange = 0;        // random spread: extra speed drawn in [0, speedRange]
    float accelSpeed = 0;        // change of speed per second
    float accelTurn = 0;         // change of heading per second
    float spiralStep = 12;       // spiral: degrees the ring turns per volley
    float burstInterval = 0.1f;  // aimed burst: seconds between its bullets
    float waveSpeed = 0;         // weave frequency factor
    float waveRangeSize = 0;     // full weave amplitude, degrees
    float homingAngleSpeed = 0;  // degrees per second a homing bullet may turn
    bool pauseAndResume = false;
    float pauseTime = 0;       // seconds after launch a bullet stops...
    float resumeTime = 0;      // ...and goes on again
    int repeats = 1;           // volleys
    float volleyDelay = 0.5f;  // seconds between volleys
    float endDelay = 0;        // seconds after the last volley before the next pattern
};

// A pattern emitter of the bullet-pattern library. Its shot routine fires
// its patterns in order from this object's position, volley after volley, on
// the library's frame time, and starts over when `loop` is set. Bullets come
// from PatternBulletPool::Instance and keep flying when the routine stops.
class PatternShotController : public Cloneable<PatternShotController> {
public:
    std::vector<ShotPattern> patterns;
    bool loop = true;
    float startDelay = 0;  // seconds before the first volley
    // What aimed and homing shots go for; none: the ship.
    Transform* target = nullptr;

    // Starts the shot routine from its first pattern (restarts it if it runs).
    void StartShotRoutine();
    // Stops the shot routine.
    void StopShotRoutine();
    // Stops every routine this controller runs.
    void StopAllRoutines();
    bool shooting() const;
    // Bullets launched since the controller was created.
    std::int64_t bulletsFired() const { return fired_; }

    void RemapReferences(CloneMap& map) override;

private:
    Task ShotRoutine();
    // Waits `seconds` of library time, at least one frame.
    static Task Wait(float seconds);
    // Fires one volley of `p`; `turn` is the spiral's running start angle.
    void Volley(const ShotPattern& p, float& turn);
    void Fire(const ShotPattern& p, float heading, float speed);
    // Heading from this object toward the target; `fallback` when there is none.
    float AimHeading(float fallback) const;
    Transform* Target() const;

    Coroutine routine_;
    std::int64_t fired_ = 0;
};
