#pragma once

#include "bosses/BossBase.hpp"

// The hydra (boss number 3). It fires pattern 0 while it wanders and pattern 1 on
// arrival; its death sound follows the sound controller's effects switch. Its death
// wins the level.
class DVBoss5 : public PatternBoss<DVBoss5> {
public:
    static const BossKind kKind;
};
