#pragma once

#include "platform/core/Component.hpp"

// Stand-in for the bullet-pattern library's bullet component until the boss bullets land.
class PatternBullet : public Cloneable<PatternBullet> {
public:
    // True from launch until deactivation.
    bool _Shooting = false;
};
