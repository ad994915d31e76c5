#pragma once

#include "bosses/BossBase.hpp"

// The pod chicken (boss number 2). It fires pattern 0 while it wanders and pattern 1 on
// arrival; it dies without a sound of its own. Its death wins the level.
class DVBoss3 : public PatternBoss<DVBoss3> {
public:
    static const BossKind kKind;
};
