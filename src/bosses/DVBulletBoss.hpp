#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.hpp"

// A boss bullet; its launch and motion come with the boss bullets.
class DVBulletBoss : public Cloneable<DVBulletBoss> {
public:
    // Raised to park the bullet; the kind class subscribes its pool's Recycle.
    std::vector<std::function<void()>> OnRecyle;

    DVBulletBoss() = default;
    // A copy is bound to its own pool when it is created, never to the original's.
    DVBulletBoss(const DVBulletBoss& other) : Cloneable<DVBulletBoss>(other) {}
};
