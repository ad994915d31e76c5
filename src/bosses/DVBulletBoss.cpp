/*
 * Reports a boss bullet's touch to the ship and parks the bullet once it leaves the field. Each
 * activation starts one watch, which ends after raising OnRecyle, so a reused bullet has to be
 * activated again to be watched.
 */
#include "bosses/DVBulletBoss.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Messages.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/tasks/TaskScheduler.hpp"

void DVBulletBoss::OnEnable() { StartCoroutine(OffFieldWatch()); }

Task DVBulletBoss::OffFieldWatch() {
    co_await WaitUntil([this] {
        const Vector3 p = transform().position();
        return p.x * p.x + p.y * p.y > kFieldRadius * kFieldRadius;
    });
    Recyle();
}

void DVBulletBoss::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    // The ship decides whether the hit counts (shield, revival); the bullet flies on.
    if (o.CompareTag("Player")) o.SendMessage(&HitSignalReceiver::OnHit);
}

void DVBulletBoss::Recyle() {
    for (std::size_t i = 0; i < OnRecyle.size(); ++i) OnRecyle[i]();
}

DVBulletBoss* DVBulletBoss::Spawn() {
    // A handler has to store the copy in Obj; with none subscribed the previous value is returned,
    // which is null at first.
    for (std::size_t i = 0; i < OnSpawn.size(); ++i) OnSpawn[i]();
    return Obj;
}
