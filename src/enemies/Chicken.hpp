#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class DVChicken;

// The pool adaptor of a chicken, on every chicken template and every copy of
// it. The kind class on the same object (Chicken1 ... Chicken12, SpaceChicken)
// fills the two callback lists, so the adaptor takes and parks objects through
// the pool of that kind only.
class Chicken : public Cloneable<Chicken> {
public:
    // Raised to park this object.
    std::vector<std::function<void()>> OnRecyle;
    // Raised to take an object from this template's pool.
    std::vector<std::function<void()>> OnSpawn;
    // The adaptor of the object most recently taken through this template.
    Chicken* Obj = nullptr;
    // The chicken behaviour of the same object, looked up when created.
    DVChicken* DvChicken = nullptr;

    Chicken() = default;
    Chicken(const Chicken&) = default;

    // A copy keeps Obj; its callbacks are bound to itself when it is created.
    void OnCloned() override {
        Cloneable<Chicken>::OnCloned();
        OnRecyle.clear();
        OnSpawn.clear();
        DvChicken = nullptr;
    }

    void Awake() override;

    // Called on a template: an object of its kind in use, activated. The
    // template's own chicken is left with idBonus -1, so copies made later start
    // without a power-up; callers set the taken chicken's idBonus themselves.
    Chicken* Spawn();
    // Parks this object in its kind's pool.
    void Recyle();
    // Flies the object once along `path` (world points, a Catmull-Rom curve) at
    // `speed` units per second, then parks it.
    void Move(const std::vector<Vector3>& path, float speed);
    // The same, restarting from the first point for ever.
    void MoveLoop(const std::vector<Vector3>& path, float speed);

private:
    bool StartPath(const std::vector<Vector3>& path, float speed, bool loop);
};
