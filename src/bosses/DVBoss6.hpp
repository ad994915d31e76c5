#pragma once

#include "bosses/BossBase.hpp"

// The phoenix (boss number 4). It keeps moving: each cycle it fires one of its two
// patterns, drawn at random, and starts its next move 2-3 s later. Its death wins the
// level.
class DVBoss6 : public PatternBoss<DVBoss6> {
public:
    static const BossKind kKind;
};
