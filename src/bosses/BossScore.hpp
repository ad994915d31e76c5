#pragma once

#include "platform/core/Component.hpp"

// The points awarded for killing the boss whose object carries it.
class BossScore : public Cloneable<BossScore> {
public:
    int Score = 0;
};
