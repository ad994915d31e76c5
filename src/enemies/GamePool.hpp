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
    GamePool(const GamePool&) = default;
    // An object that is destroyed (scene teardown) leaves its lists. The pointer
    // it was listed under is compared, never dereferenced: T is gone by now.
    ~GamePool() override {
        if (!listed_) return;
        Erase(PooledObjects(), listed_);
        Erase(SpawnedObjects(), listed_);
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
        if (!pooled.empty()) {
            T* p = pooled.front();
            spawned.push_back(p);
            // Its activation reaction runs while it is still listed in both lists.
            p->gameObject().SetActive(true);
            Erase(pooled, p);
            return *spawned.back();
        }
        T& c = *scene().Instantiate(gameObject()).template GetComponent<T>();
        c.gameObject().SetActive(true);
        c.gameObject().name += std::to_string(pooled.size() + spawned.size());
        c.listed_ = &c;
        spawned.push_back(&c);
        return c;
    }

    // Parks this object. An object that is not active (itself or through an
    // ancestor) is left as it is, in whichever list it is.
    void Recycle() {
        if (!gameObject().activeInHierarchy()) return;
        gameObject().SetActive(false);
        Erase(SpawnedObjects(), Self());
        listed_ = Self();
        PooledObjects().push_back(Self());
    }

    // Parks every object in use, in the order they were handed out. One that is
    // already inactive (under an inactive ancestor, say) is parked as well: its
    // own flag is cleared so that the next Spawn activates it properly, and the
    // loop moves on instead of meeting it again.
    static void RecycleAll() {
        auto& spawned = SpawnedObjects();
        const std::size_t n = spawned.size();
        for (std::size_t i = 0; i < n && !spawned.empty(); ++i) {
            T* first = spawned.front();
            if (first->gameObject().activeInHierarchy()) {
                first->Recycle();
            } else {
                first->gameObject().SetActive(false);
                Erase(spawned, first);
                first->listed_ = first;
                PooledObjects().push_back(first);
            }
        }
    }

    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }

private:
    T* Self() { return static_cast<T*>(this); }
    NotCopied<T*> listed_;  // the pointer this object is listed under, once listed
    static void Erase(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};
