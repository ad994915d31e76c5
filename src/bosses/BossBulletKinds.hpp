#pragma once

#include "bosses/DVBulletBoss.hpp"
#include "enemies/GamePool.hpp"
#include "platform/core/GameObject.hpp"

// The pool classes of the boss bullets: each binds its pool's Recycle of itself
// to the OnRecyle of its object's DVBulletBoss when created.
template <class K>
class BossBulletKind : public GamePool<K> {
public:
    void Awake() override {
        if (DVBulletBoss* bullet = this->gameObject().template GetComponent<DVBulletBoss>()) {
            K* self = static_cast<K*>(this);
            bullet->OnRecyle.push_back([self] { self->Recycle(); });
        }
    }
};

class bulletBoss2 : public BossBulletKind<bulletBoss2> {};
class bulletBoss3 : public BossBulletKind<bulletBoss3> {};
class bulletBoss4 : public BossBulletKind<bulletBoss4> {};
class bulletBoss5 : public BossBulletKind<bulletBoss5> {};
class bulletBoss6 : public BossBulletKind<bulletBoss6> {};
