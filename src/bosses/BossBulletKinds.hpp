#pragma once

#include <algorithm>

#include "bosses/DVBulletBoss.hpp"
#include "enemies/GamePool.hpp"
#include "platform/core/GameObject.hpp"

// The pool classes of the boss bullets, one per bullet kind. When its object
// is created, a kind class subscribes to the DVBulletBoss beside it: OnRecyle
// parks the object in the kind's pool, OnSpawn takes a copy from that pool.
//
// Pattern bullets are handed out by the bullet-pattern library's own pool,
// not by Spawn, so a bullet the kind's pool already lists as parked may be
// flying again when it leaves the field: it is then only deactivated, and the
// parked list never holds an object twice.
template <class K>
class BossBulletKind : public GamePool<K> {
public:
    void Awake() override {
        DVBulletBoss* bullet = this->gameObject().template GetComponent<DVBulletBoss>();
        if (!bullet) return;
        K* self = static_cast<K*>(this);
        bullet->OnRecyle.push_back([self] { self->Park(); });
        bullet->OnSpawn.push_back([self, bullet] {
            K& copy = self->Spawn();
            bullet->Obj = copy.gameObject().template GetComponent<DVBulletBoss>();
        });
    }

    // Deactivates the object and files it as parked, once.
    void Park() {
        auto& parked = GamePool<K>::PooledObjects();
        if (std::find(parked.begin(), parked.end(), static_cast<K*>(this)) != parked.end()) {
            this->gameObject().SetActive(false);
            return;
        }
        this->Recycle();
    }
};

class bulletBoss2 : public BossBulletKind<bulletBoss2> {};
class bulletBoss3 : public BossBulletKind<bulletBoss3> {};
class bulletBoss4 : public BossBulletKind<bulletBoss4> {};
class bulletBoss5 : public BossBulletKind<bulletBoss5> {};
class bulletBoss6 : public BossBulletKind<bulletBoss6> {};
