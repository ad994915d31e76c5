#pragma once

#include "platform/core/Component.hpp"

// The object pool of the bullet-pattern emitter: every pattern bullet of a boss
// is a child of its object. The emitter comes with the boss bullets.
class PatternBulletPool : public Cloneable<PatternBulletPool> {
public:
    inline static PatternBulletPool* Instance = nullptr;
};
