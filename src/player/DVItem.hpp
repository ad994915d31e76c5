#pragma once

#include <functional>
#include <vector>

#include "level/GameTypes.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

// A falling object: a pickup or an enemy projectile. Its motion and its contact
// rules come with the pickups; this holds what drops and clean-ups use so far.
class DVItem : public Cloneable<DVItem> {
public:
    // Raised to park the object; the kind class subscribes its pool's Recycle.
    std::vector<std::function<void()>> OnRecyle;
    TypeItem typeItem = TypeItem::Trung;
    // Weapon id of a power-up; direction of a BulletChicken9.
    int id = -1;
    // Straight-line speed and direction.
    float speed = 0;
    Vector3 arrow{0, -1, 0};

    DVItem() = default;
    // A copy is bound to its own pool when it is created, never to the original's.
    DVItem(const DVItem& other);

    // Launches the object at world position `pos`; `idBullet` is the power-up's weapon id (or -1).
    void Init(Vector3 pos, int idBullet);
    // Removes the object (eggs break first).
    void Disable();
};
