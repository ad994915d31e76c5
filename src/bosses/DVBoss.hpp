#pragma once

#include "bosses/BossBase.hpp"

// The egg boss (boss number 0). After flying in it wanders to random points in
// the upper field and drops a burst of 9 eggs after each move; it drops a
// weapon power-up as its health falls past 60 %, 30 % and 10 % (each band's
// drop needs the previous one), and its death wins the level: loot shower,
// explosion, score, and 2 s later the end of the boss wave.
class DVBoss : public BossBase<DVBoss> {
public:
    void OnEnable() override;

    // Received by name after the boss is taken from its pool: full health, body shown.
    void Init() override;
    // Received by name when the fly-in ends: the first burst, then the loop.
    void MoveDone() override;
    void Move();
    void Attack();
    // Starts one egg burst: the boss bobs nine times, dropping an egg at each step.
    void ShotControl(int index);
    // Drops one egg near the boss.
    void Shot();
    void OnHit(float prDame) override;
    // Drops one weapon power-up and advances the bonus counter.
    void InstanceBonus();

private:
    void Die();
};
