#pragma once

#include "enemies/Chicken.hpp"
#include "enemies/GamePool.hpp"
#include "platform/core/GameObject.hpp"

// A chicken kind class binds a chicken template (and each copy of it) to the
// pool of its own class. When its object is created it appends to the object's
// Chicken adaptor a park callback (Recycle of this object) and a take callback
// (Spawn with this object as template, the result's adaptor kept in Obj). On a
// copy the callbacks are bound to the copy itself.
template <class K>
class ChickenKind : public GamePool<K> {
public:
    void Awake() override {
        Chicken* adaptor = this->gameObject().template GetComponent<Chicken>();
        if (!adaptor) return;
        K* self = static_cast<K*>(this);
        adaptor->OnRecyle.push_back([self] { self->Recycle(); });
        adaptor->OnSpawn.push_back(
            [self, adaptor] { adaptor->Obj = self->Spawn().gameObject().template GetComponent<Chicken>(); });
    }
};

// One class per kind of the level numbering; they differ only in the pool they name.
class Chicken1 : public ChickenKind<Chicken1> {};
class Chicken2 : public ChickenKind<Chicken2> {};
class Chicken3 : public ChickenKind<Chicken3> {};
class Chicken4 : public ChickenKind<Chicken4> {};
class Chicken5 : public ChickenKind<Chicken5> {};
class Chicken6 : public ChickenKind<Chicken6> {};
class Chicken7 : public ChickenKind<Chicken7> {};
class Chicken8 : public ChickenKind<Chicken8> {};
class Chicken9 : public ChickenKind<Chicken9> {};
class Chicken10 : public ChickenKind<Chicken10> {};
class Chicken11 : public ChickenKind<Chicken11> {};
class Chicken12 : public ChickenKind<Chicken12> {};
class SpaceChicken : public ChickenKind<SpaceChicken> {};
