#pragma once

#include "enemies/DVChicken.hpp"

class Rigidbody2D;

// A chicken riding a small spacecraft (level-file kind 6). Its entry, firing,
// two-stage damage and wreck come with the space chicken; this holds what the
// wave director and DVChicken call so far.
class DVChickenSpace : public Cloneable<DVChickenSpace, DVChicken> {
public:
    // The craft has been started and may fire and take hits.
    bool isInit = false;
    // The physics body of the visible body.
    Rigidbody2D* rigid2d = nullptr;

    // Flies in from the entry's side to its slot and starts firing.
    void InitChicken(const InfoEnemy& /*prInfo*/) {}
    // Fires one aimed projectile.
    void Attack2() {}
};
