#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/NotCopied.hpp"
#include "platform/core/Scene.hpp"

// Reuse of short-lived play objects. T is the pooled component class itself
// (class DVBullet : public GamePool<DVBullet>). Each T has one pair of
// process-wide lists: parked objects, oldest parked first, and objects in use,
// in the order they were handed out. Objects leave play by being parked, never
// destroyed; a pool grows by one copy each time it has nothing parked.
template <class T>
class GamePool : public Component {
public:
    GamePool() = default;
    // A copy is a new object: it is in neither list until it is handed out or parked.
    GamePool(const GamePool&) = default;
    // An object that is destroyed (scene teardown) leaves its lists. The pointer
    // it was listed under is compared, never dereferenced: T is gone by now.
    ~GamePool() override {
        if (!listed_) return;
        EraseAll(PooledObjects(), listed_);
        EraseAll(SpawnedObjects(), listed_);
    }

    static std::vector<T*>& PooledObjects() {
        static std::vector<T*>* list = new std::vector<T*>();  // never destroyed
        return *list;
    }
    static std::vector<T*>& SpawnedObjects() {
        static std::vector<T*>* list = new std::vector<T*>();
        return *list;
    }

    // Called on a template (or any object of class T): an object in use, activated.
    T& Spawn() {
        auto& pooled = PooledObjects();
        auto& spawned = SpawnedObjects();
        // The oldest parked one; one being handed out right now (its activation
        // reaction asked for another) is not parked any more.
        auto parked = std::find_if(pooled.begin(), pooled.end(), [](T* p) { return p->state_ == State::Parked; });
        if (parked != pooled.end()) {
            T* p = *parked;
            p->state_ = State::InUse;
            spawned.push_back(p);
            // Its activation reaction runs while it is still listed in both lists.
            p->gameObject().SetActive(true);
            // Unless that reaction parked it again, it leaves the parked list;
            // if it did, the parked list holds it once already.
            if (p->state_ == State::InUse) EraseAll(pooled, p);
            return *p;
        }
        T& c = *scene().Instantiate(gameObject()).template GetComponent<T>();
        c.gameObject().name += std::to_string(pooled.size() + spawned.size());
        c.ListAs(State::InUse);
        c.gameObject().SetActive(true);
        return c;
    }

    // Parks this object. An object that is not active (itself or through an
    // ancestor) is left as it is, in whichever list it is. A parked object that
    // something else activated is deactivated and stays parked, listed once.
    void Recycle() {
        if (!gameObject().activeInHierarchy()) return;
        gameObject().SetActive(false);
        ListAs(State::Parked);
    }

    // Parks every object in use, in the order they were handed out. One that is
    // already inactive (under an inactive ancestor, say) is parked as well: its
    // own flag is cleared so that the next Spawn activates it properly.
    // Objects handed out by the deactivation reactions meanwhile stay in use.
    static void RecycleAll() {
        const std::vector<T*> inUse = SpawnedObjects();
        for (T* p : inUse) {
            if (p->state_ != State::InUse) continue;  // parked by an earlier one's reaction
            if (p->gameObject().activeInHierarchy()) {
                p->Recycle();
            } else {
                p->gameObject().SetActive(false);
                p->ListAs(State::Parked);
            }
        }
    }

    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }

private:
    enum class State { Unlisted, Parked, InUse };

    T* Self() { return static_cast<T*>(this); }
    // Files this object in the list of `state`, and in no other.
    void ListAs(State state) {
        listed_ = Self();
        EraseAll(PooledObjects(), listed_);
        EraseAll(SpawnedObjects(), listed_);
        state_ = state;
        (state == State::Parked ? PooledObjects() : SpawnedObjects()).push_back(listed_);
    }
    static void EraseAll(std::vector<T*>& list, T* item) { std::erase(list, item); }

    NotCopied<T*> listed_;    // the pointer this object is listed under, once listed
    NotCopied<State> state_;  // Unlisted until then
};
