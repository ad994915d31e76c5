#pragma once

#include "bosses/BossBase.hpp"

// The phoenix (boss number 4). It keeps moving: each cycle it fires one of its two
// patterns, drawn at random, and starts its next move 2-3 s later. Its death wins the
// level.
class DVBoss6 : public PatternBoss<DVBoss6> {
public:
    void OnEnable() override;

    // Received by name after the boss is taken from its pool: body shown, alive again.
    void Init() override;
    // Received by name when the fly-in ends: a random pattern and the first move.
    void MoveDone() override;
    void Move();
    void Attack();
    void OnHit(float prDame) override;

private:
    void Die();
};
