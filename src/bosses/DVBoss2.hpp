#pragma once

#include "bosses/BossBase.hpp"

// The mecha rooster (boss number 1). It fires pattern 0 while it wanders and pattern 1 on
// arrival, and shows its damage on its body at each attack ("100%" down to "10%").
// Its death wins the level.
class DVBoss2 : public PatternBoss<DVBoss2> {
public:
    void OnEnable() override;

    // Received by name after the boss is taken from its pool: body shown, alive again.
    void Init() override;
    // Received by name when the fly-in ends: pattern 0, then the loop.
    void MoveDone() override;
    void Move();
    void Attack();
    void OnHit(float prDame) override;

private:
    void Die();
};
