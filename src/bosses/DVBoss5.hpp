#pragma once

#include "bosses/BossBase.hpp"

// The hydra (boss number 3). It fires pattern 0 while it wanders and pattern 1 on
// arrival; its death sound follows the sound controller's effects switch. Its death
// wins the level.
class DVBoss5 : public PatternBoss<DVBoss5> {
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
