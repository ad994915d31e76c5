#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.hpp"

// The game's side of a boss bullet: it hits the ship it touches (and flies
// on), and it is parked once it is farther than kFieldRadius from the world
// origin. Parking goes through OnRecyle, to which the bullet's kind class
// (bulletBoss2 ... bulletBoss6) subscribes its pool.
class DVBulletBoss : public Cloneable<DVBulletBoss> {
public:
    // A bullet farther than this from the origin has left the play field for good.
    static constexpr float kFieldRadius = 10;

    // Raised to park the bullet.
    std::vector<std::function<void()>> OnRecyle;
    // Raised by Spawn; its handler stores a fresh copy in Obj.
    std::vector<std::function<void()>> OnSpawn;
    // The copy produced by the last Spawn.
    DVBulletBoss* Obj = nullptr;

    DVBulletBoss() = default;
    DVBulletBoss(const DVBulletBoss&) = default;

    // A copy is bound to its own pool when it is created, never to the original's.
    void OnCloned() override {
        Cloneable<DVBulletBoss>::OnCloned();
        OnRecyle.clear();
        OnSpawn.clear();
        Obj = nullptr;
    }

    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Raises OnRecyle.
    void Recyle();
    // Raises OnSpawn and returns the copy it produced.
    DVBulletBoss* Spawn();

private:
    Task OffFieldWatch();
};
