#pragma once

#include "bosses/BossBase.hpp"

// The mecha rooster (boss number 1). It fires pattern 0 while it wanders and pattern 1 on
// arrival, and shows its damage on its body at each attack ("100%" down to "10%").
// Its death wins the level.
class DVBoss2 : public PatternBoss<DVBoss2> {
public:
    static const BossKind kKind;

    // At each attack: the band of the health fraction.
    std::string_view AttackAnimation();
};
