#pragma once

#include <functional>
#include <vector>

#include "level/GameTypes.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class Rigidbody2D;

// A falling object: a pickup dropped by an enemy (coins, food, weapon
// power-ups) or an enemy's harmful drop (eggs, droppings, projectiles). It is
// launched by its kind, falls or flies straight, and is parked at the latest
// 12 s after it appeared. Touching the ship credits or hurts it, the ship's
// shield ("Safe") removes it without credit (a power-up still applies), and the
// bottom edge ("NenDuoi") removes it, thrown food and coins only once they lie still.
class DVItem : public Cloneable<DVItem> {
public:
    // Raised to park the object; the kind class subscribes its pool's Recycle.
    std::vector<std::function<void()>> OnRecyle;
    TypeItem typeItem = TypeItem::Trung;
    // Weapon id of a power-up (0 to 4); direction of a BulletChicken9 (0 or 1).
    int id = -1;
    // Straight-line speed (units per second) and direction, in the object's own axes.
    float speed = 0;
    Vector3 arrow{0, -1, 0};
    // The object's body, looked up at launch.
    Rigidbody2D* rigid2D = nullptr;

    DVItem() = default;
    DVItem(const DVItem&) = default;

    // A copy is bound to its own pool when it is created, never to the original's,
    // and looks its body up at launch.
    void OnCloned() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Launches the object at world position `pos` as its kind requires; `idBullet` is the power-up's weapon id (or -1).
    void Init(Vector3 pos, int idBullet);
    // Places the object at (x, y, 0) flying straight down at `speed`; nothing else is reset.
    void EndlessInit(Vector2 position, float speed);
    // Removes the object: an active egg breaks and is parked 2 s later, any other kind is parked at once.
    void Disable();
    // Parks the object (the 12 s expiry).
    void RemoveAffterSomeSecond();

    // Seconds a falling object stays in play at most.
    static constexpr float kLifetime = 12;
    // Seconds a broken egg is shown before it is parked.
    static constexpr float kEggBreakTime = 2;

private:
    void RaiseRecyle();
    void LaunchThrown();
    void LaunchBonus();
    void OnShip(GameObject& ship);
    Task EggBreakTask();
    Task SettleTask();
    Coroutine eggBreak_;
    Coroutine settle_;
};
