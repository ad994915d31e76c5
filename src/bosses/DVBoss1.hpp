#pragma once

#include <string_view>

#include "bosses/BossBase.hpp"
#include "level/GameTypes.hpp"

// A self-starting boss: placed active in a scene, it begins its loop by itself
// the first time it is live. Its body animation follows typeBoss: as Boss2 it
// shows its damage and drops a weapon power-up as its health falls past 60 %,
// 30 % and 10 % (each band's drop needs the previous one, once per object);
// other types play "animation" after a hit and "hit" at each attack. Its death
// wins the level but adds no score.
class DVBoss1 : public PatternBoss<DVBoss1> {
public:
    static const BossKind kKind;
    TypeBoss typeBoss = TypeBoss::Boss1;

    void Start() override;

    // The body animation after a non-lethal hit (with its threshold drop).
    std::string_view stateOnHit();
    // The body animation at an attack (with its threshold drop).
    std::string_view stateNormal();
    // Drops a weapon power-up (kind -1 to 4) and sets the bonus counter to prId.
    void EffHit(int prId);
    // The Boss1 hit reaction: "hit" for 1 s, then "animation". Nothing starts it.
    Task SetOnHit();

    // At each attack: stateNormal().
    std::string_view AttackAnimation();
    // After a non-lethal hit: stateOnHit().
    void AfterDamage();

private:
    // The band animation for the health fraction, dropping the band's power-up
    // when the previous band's has dropped; `fire` picks the "-fire" names.
    std::string_view BandState(bool fire);
};
