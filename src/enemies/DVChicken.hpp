#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/GameTypes.hpp"
#include "level/InfoMap.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Messages.hpp"
#include "platform/math/Vector.hpp"

class ParticleSystem;
class SkeletonAnimation;

// The parameter table of a computed-path start (keys "path", "info", "time"):
// the path's points, local to the chicken's parent, whose last point is the
// formation slot; the chicken's level-file entry; the wave's flight-time factor.
struct ChickenInitParam {
    std::span<const Vector3> path;  // copied by Init
    InfoEnemy info;
    float time = 1;
};

// One chicken in play: it flies into its formation slot (a computed path, or a
// named path of a path wave), takes damage inside the visible field, drops
// eggs when the squadron orders it, dives at the ship, and on death explodes,
// drops its power-up and loot, feeds the kill counters, adds its score and is
// parked one second later.
class DVChicken : public Cloneable<DVChicken>, public HitReceiver, public BonusReceiver, public MoveAttackReceiver {
public:
    int EndlessType = 0;            // endless: group index + 1 in the generator's alive counters
    int EndlessHP = 0;              // endless: base health
    Vector3 DefaultScale{1, 1, 1};  // scale given at each start
    int Score = 0;                  // points added when killed
    float Health = 10;
    float MaxHealth = 0;            // health at the start of the current flight
    ParticleSystem* Eff = nullptr;  // explosion, a child
    TypeChicken typeChicken = TypeChicken::Chicken1;
    bool isDone = false;  // the computed-path flight has reached the slot
    bool isMove = false;  // a computed-path flight or a dive is running
    int idBonus = -1;     // weapon kind of the carried power-up; -1 = none
    bool isDie = false;
    Vector3 posInit;                      // formation slot, local to the parent
    TypeItem typeItem = TypeItem::Trung;  // what it drops in an attack
    SkeletonAnimation* skAni = nullptr;   // the visible body, a child
    int Num = 0;                          // endless: 1 while alive, 0 once killed

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(CloneMap& map) override;

    // Starts the computed-path flight into the slot (the last point of the path).
    void Init(ChickenInitParam param);
    void OnCloned() override;
    // Starts a path-wave flight along the named path `namePath` at `speed` units
    // per second after the entry's delay; `rotation` is not used.
    void SetPath(std::string_view namePath, InfoEnemy info, float speed, bool rotation);
    // Endless start: health from EndlessHP plus `per` per second of play.
    void InitEnermy(float per);
    // A random one of the squadron's three chicken skins.
    void SetTypeChicken0();
    void SetBonus(int value) override { idBonus = value; }
    void OnHit(float prDame) override;
    // Drops the chicken's falling object through the drop roll.
    void Attack();
    // Chicken9: drops its object and a diagonal projectile pair.
    void Chicken9Attack();
    // Dives at the ship and back to the slot (only from the formation).
    void MoveAttack() override;
    // The death task: score at once, parked one second later.
    Task Disable();

private:
    Task ComputedPathFlight(InfoEnemy info, float time);

    // The path being flown (computed, or the points of a named path), kept for its room.
    static constexpr std::size_t kFlightPathRoom = 24;
    std::vector<Vector3> flightPath_;
    // Reads `namePath` only before its first wait, while the caller's name is still there.
    Task NamedPathFlight(std::string_view namePath, InfoEnemy info, float speed);
    // The dive of MoveAttack, from the slot to `target` (local) and back.
    Task Dive(Vector3 target);
    // Kind 6 started as a chicken: the craft is initialised and fires once.
    void StartSpaceChicken();
    void HitBob();
    void Die();
    void CountKill();
};
