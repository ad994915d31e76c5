#pragma once

#include <functional>
#include <vector>

#include "level/InfoMap.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Messages.hpp"
#include "platform/math/Vector.hpp"

class AudioSource;
class GameObject;
class ParticleSystem;

// A meteorite. It crosses the field in a straight line (straight down, or down
// and to the left or right by the wave's meteorite code) at the wave's speed,
// moving only while the game is in play. Destroyed, it explodes and gives
// points, or, as a gift box, bursts into a shower of coins; either way it drops
// the power-up it carries. It is parked 2 s after it is destroyed or has left
// the field below.
class DVThienThach : public Cloneable<DVThienThach>, public HitReceiver, public BonusReceiver {
public:
    // Raised to park the rock; the kind class subscribes its pool's Recycle.
    std::vector<std::function<void()>> OnRecyle;
    ParticleSystem* effExplode = nullptr;  // explosion, a child
    GameObject* goBody = nullptr;          // the visible rock with its collider
    Vector3 target;                        // the wave's start point
    float speed = 0;                       // the wave's speed
    int idBonus = -1;                      // weapon id of the carried power-up; -1 = none
    float HP = 0;
    int id = 0;               // rock kind 0 to 8
    bool isHopQua = false;    // a gift box: coins instead of points
    Vector3 arrow{0, -1, 0};  // direction of travel, unit length
    // The explosion sound, the rock's own; looked up when created.
    AudioSource* audio = nullptr;
    // Turn of the visible rock, degrees per second of game time (looks only).
    float spin = 0;

    // Distance of one step per unit of speed, and the game time between steps.
    static constexpr float kStep = 0.1f;
    static constexpr float kStepTime = 0.02f;
    // A rock at or below this world y has left the field.
    static constexpr float kBottom = -7;
    // Damage that counts as a rocket's, and what it counts as.
    static constexpr float kRocketDamage = 7;
    static constexpr float kRocketCounts = 100;

    DVThienThach() = default;
    DVThienThach(const DVThienThach&) = default;

    // A copy is bound to its own pool when it is created, never to the original's.
    void OnCloned() override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(CloneMap& map) override;

    void SetBonus(int value) override { idBonus = value; }
    // Starts the flight from where the wave director placed the rock, with the
    // current wave's direction and speed and the entry's kind and hit points.
    void Init(const InfoEnemy& info);
    // One step of flight (only while in play); leaving the field starts the removal.
    void Move();
    void OnHit(float prDame) override;
    // The removal task: hides the rock (showing the explosion when `isVaCham`), parks it 2 s later.
    Task DisableEnemy(bool isVaCham);

private:
    bool destroyed_ = false;
};
