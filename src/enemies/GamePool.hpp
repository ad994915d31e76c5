#pragma once

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/NotCopied.hpp"
#include "platform/core/Scene.hpp"

// Reuse of short-lived play objects. T is the pooled component class itself
// (class DVBullet : public GamePool<DVBullet>). Each T has one pair of
// process-wide lists: parked objects, oldest parked first, and objects in use,
// in the order they were handed out. Objects leave play by being parked, never
// destroyed; a pool grows by one copy each time it has nothing parked.
//
// Prewarm makes those copies beforehand, into a third list, the reserve: a
// reserved copy is handed out only where a new copy would have been made,
// taking the place of that copy (named and activated as it would be), so a
// level plays the same with its pools filled or not. Until then it is an
// inactive object at the scene's root that nothing else sees.
//
// PoolFiller is the side of every pool that code knowing only an object can
// reach (GetComponent<PoolFiller>): a level fills the pools of its templates
// when it loads, so play itself copies nothing, and empties those of the kinds
// it does not fly, so memory holds what this level plays rather than every
// kind played since the start.
class PoolFiller {
public:
    virtual ~PoolFiller() = default;
    // Called on a template: parked copies are made until the pool holds `count` objects.
    virtual void Prewarm(std::size_t count) = 0;
    // Called on a template: reserved and parked copies (the newest first) are
    // destroyed, at the end of the tick, until the pool holds at most `count`
    // objects. Objects in use stay.
    virtual void Shrink(std::size_t count) = 0;
    // The objects of this pool, parked and in use.
    virtual std::size_t PoolSize() const = 0;
    // The pooled class, for reports.
    virtual const char* PoolName() const = 0;
    // True for an object the pool has never listed: a template (or a copy made outside the pool).
    virtual bool Unlisted() const = 0;
};

template <class T>
class GamePool : public Component, public PoolFiller {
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
        EraseAll(ReservedObjects(), listed_);
    }

    static std::vector<T*>& PooledObjects() {
        static std::vector<T*>* list = new std::vector<T*>();  // never destroyed
        return *list;
    }
    static std::vector<T*>& SpawnedObjects() {
        static std::vector<T*>* list = new std::vector<T*>();
        return *list;
    }
    // Copies made by Prewarm and never handed out, oldest first.
    static std::vector<T*>& ReservedObjects() {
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
        auto& reserved = ReservedObjects();
        T* made = reserved.empty() ? nullptr : reserved.front();
        if (made) {
            scene().MoveToCreationEnd(made->gameObject());
        } else {
            made = scene().Instantiate(gameObject()).template GetComponent<T>();
        }
        T& c = *made;
        c.gameObject().name += std::to_string(pooled.size() + spawned.size());
        c.ListAs(State::InUse);
        c.gameObject().SetActive(true);
        return c;
    }

    void Prewarm(std::size_t count) override {
        // The lists, and the name each copy gets when handed out, never grow in play.
        PooledObjects().reserve(count);
        SpawnedObjects().reserve(count);
        ReservedObjects().reserve(count);
        WalkBuffer().reserve(count);
        while (PoolSize() < count) {
            const std::size_t n = PoolSize();
            GameObject& copy = scene().InstantiateInactive(gameObject());
            copy.name.reserve(copy.name.size() + 8);
            if (T* c = copy.template GetComponent<T>()) c->ListAs(State::Reserved);
            if (PoolSize() == n) return;  // the copy did not join the pool: nothing more to do
        }
    }
    void Shrink(std::size_t count) override {
        auto& reserved = ReservedObjects();
        auto& pooled = PooledObjects();
        while (PoolSize() > count && !(reserved.empty() && pooled.empty())) {
            std::vector<T*>& from = reserved.empty() ? pooled : reserved;
            T* p = from.back();
            from.pop_back();
            p->state_ = State::Unlisted;  // in no list now; its destructor finds nothing to erase
            scene().Destroy(p->gameObject());
        }
    }
    std::size_t PoolSize() const override {
        return PooledObjects().size() + SpawnedObjects().size() + ReservedObjects().size();
    }
    const char* PoolName() const override { return typeid(T).name(); }
    bool Unlisted() const override { return !listed_; }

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
        ForEachInUse([](T& p) {
            if (p.state_ != State::InUse) return;  // parked by an earlier one's reaction
            if (p.gameObject().activeInHierarchy()) {
                p.Recycle();
            } else {
                p.gameObject().SetActive(false);
                p.ListAs(State::Parked);
            }
        });
    }

    // Calls fn(T&) for every object in use when the call starts, in the order they
    // were handed out, while fn parks them or hands out others. The list is walked
    // in a copy kept from call to call (its room made by Prewarm), so the walk
    // allocates nothing; a walk started by fn meanwhile takes a copy of its own.
    template <class Fn>
    static void ForEachInUse(Fn&& fn) {
        bool& walking = Walking();
        std::vector<T*> own;
        std::vector<T*>& inUse = walking ? own : WalkBuffer();
        inUse.assign(SpawnedObjects().begin(), SpawnedObjects().end());
        const bool outer = !walking;
        walking = true;
        for (T* p : inUse) fn(*p);
        if (outer) walking = false;
    }

    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }

private:
    enum class State { Unlisted, Parked, InUse, Reserved };

    static std::vector<T*>& WalkBuffer() {
        static std::vector<T*>* list = new std::vector<T*>();
        return *list;
    }
    static bool& Walking() {
        static bool walking = false;  // WalkBuffer holds a walk's copy
        return walking;
    }

    T* Self() { return static_cast<T*>(this); }
    // Files this object in the list of `state`, and in no other.
    void ListAs(State state) {
        listed_ = Self();
        EraseAll(PooledObjects(), listed_);
        EraseAll(SpawnedObjects(), listed_);
        EraseAll(ReservedObjects(), listed_);
        state_ = state;
        (state == State::Parked  ? PooledObjects()
         : state == State::InUse ? SpawnedObjects()
                                 : ReservedObjects())
            .push_back(listed_);
    }
    static void EraseAll(std::vector<T*>& list, T* item) { std::erase(list, item); }

    NotCopied<T*> listed_;    // the pointer this object is listed under, once listed
    NotCopied<State> state_;  // Unlisted until then
};
