#pragma once

#include "enemies/GamePool.hpp"
#include "platform/core/GameObject.hpp"
#include "player/DVItem.hpp"

// The pool classes of the falling objects, one per kind: each binds its pool's
// Recycle of itself to the OnRecyle of its object's DVItem when created.
template <class K>
class ItemKind : public GamePool<K> {
public:
    void Awake() override {
        if (DVItem* item = this->gameObject().template GetComponent<DVItem>()) {
            K* self = static_cast<K*>(this);
            item->OnRecyle.push_back([self] { self->Recycle(); });
        }
    }
};

class Trung : public ItemKind<Trung> {};
class DuiGa : public ItemKind<DuiGa> {};
class Shit : public ItemKind<Shit> {};
class bonusbullet : public ItemKind<bonusbullet> {};
class CoinGold : public ItemKind<CoinGold> {};
class CoinSilver : public ItemKind<CoinSilver> {};
class ThitGa1 : public ItemKind<ThitGa1> {};
class ThitGa2 : public ItemKind<ThitGa2> {};
class BulletSpace : public ItemKind<BulletSpace> {};
class BulletChicken9 : public ItemKind<BulletChicken9> {};
class Hamberger : public ItemKind<Hamberger> {};
