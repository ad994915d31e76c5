#pragma once

#include "enemies/GamePool.hpp"
#include "platform/core/GameObject.hpp"

// A pool class tied to a behaviour that parks itself by raising its OnRecyle
// list (falling objects, meteorites, boss bullets): when its object is created,
// the pool class subscribes its own Recycle of that object to the list.
template <class K, class Behaviour>
class BoundPool : public GamePool<K> {
public:
    void Awake() override {
        if (Behaviour* behaviour = this->gameObject().template GetComponent<Behaviour>()) {
            K* self = static_cast<K*>(this);
            behaviour->OnRecyle.push_back([self] { self->Recycle(); });
        }
    }
};
