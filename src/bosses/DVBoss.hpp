#pragma once

#include "bosses/BossBase.hpp"

// The egg boss (boss number 0). After flying in it wanders to random points in
// the upper field and drops a burst of 9 eggs after each move; it drops a
// weapon power-up as its health falls past 60 %, 30 % and 10 % (each band's
// drop needs the previous one), and its death wins the level: loot shower,
// explosion, score, and 2 s later the end of the boss wave.
class DVBoss : public BossBase<DVBoss> {
public:
    static const BossKind kKind;

    // Starts one egg burst: the boss bobs nine times, dropping an egg at each step.
    void ShotControl(int index);
    // Drops one egg near the boss.
    void Shot();
    // The threshold power-up of the band the health is in now, when the previous band's has dropped.
    void AfterDamage();
    // Drops one weapon power-up and advances the bonus counter.
    void InstanceBonus();
};
