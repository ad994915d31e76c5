#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/tasks/InvokeScheduler.hpp"
#include "platform/tasks/TaskScheduler.hpp"

class TweenManager;
class PhysicsWorld;

// The one world of objects. It owns every GameObject, runs the logic tick in a
// fixed order and holds the per-scene services (tasks, delayed calls, tweens,
// physics).
//
// One tick (Tick), in this order:
//   1. the clock advances (Time) and input is read (Input)
//   2. physics steps for the elapsed game time in fixed 0.02 s steps; trigger
//      begin-contacts are dispatched after each step
//   3. Start for components that became live since the last tick, then Update
//   4. timed tasks whose wait is over are resumed
//   5. delayed calls that are due run
//   6. tweens advance (game or real time, each by its own setting)
//   7. LateUpdate
//   8. objects destroyed during the tick are removed
// The application then draws the frame and calls EndOfFrame, which resumes the
// tasks waiting for the end of the frame.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene most recently created and still alive; static game APIs use it.
    static Scene* active() { return active_; }

    // A new object that is not born yet: add components and set fields, then call
    // Awaken on the root of what you built. Children of an unborn parent are unborn.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Creation reactions for every unborn object of the tree, then activation
    // reactions for the components that are live.
    void Awaken(GameObject& root);
    // A new object, born at once (for objects built by code at run time).
    GameObject& CreateAwakeObject(std::string name, GameObject* parent = nullptr);

    // Deep copy of `original`'s tree with all components and their current field
    // values, under `parent` (or at the root). The copy is born: its creation
    // reactions run before its activation reactions. It keeps the original's
    // name and active flag.
    // The same, the copy's root left inactive whatever the original's state: nothing of it is enabled yet.
    GameObject& InstantiateInactive(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    template <class T>
    T& Instantiate(const T& component, GameObject* parent = nullptr) {
        GameObject& copy = Instantiate(component.gameObject(), parent);
        return *copy.template GetComponent<T>();
    }

    // Puts the object and its descendants last in the creation order, keeping
    // their own order, as if they had just been made (an object made ahead of
    // its use takes the place a new one would have). Allocates nothing.
    void MoveToCreationEnd(const GameObject& root);

    // Removes the object and its descendants at the end of the tick.
    void Destroy(GameObject& object);

    // First active object with this name / tag; nullptr if none.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!o || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t objectCount() const { return objects_.size(); }
    // Objects removed since the scene was made: a cache keyed by object
    // addresses compares it to know that an address may belong to a new object.
    std::uint64_t removedCount() const { return removed_; }
    // Calls fn(GameObject&) for every object, active or not, in creation order.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (const auto& o : objects_) {
            if (o) fn(*o);
        }
    }
    // Calls fn(GameObject&) for every object active in the hierarchy, in creation
    // order, without allocating (for code that looks at the whole field each tick).
    template <class Fn>
    void ForEachActiveObject(Fn&& fn) const {
        for (const auto& o : objects_) {
            if (o && o->activeInHierarchy()) fn(*o);
        }
    }

    // One logic tick of `realSeconds` of real time (see the order above).
    void Tick(float realSeconds);
    void EndOfFrame() { tasks_.EndOfFrame(); }
    // Ticks `count` times at the fixed tick of 1/60 s.
    void Run(int count, float realSeconds = 1.0f / 60.0f);

    // Application notifications, delivered to every live component.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    // Room for `components` live components at once, so that activating up to that many allocates nothing.
    void ReserveLive(std::size_t components) {
        live_.reserve(components);
        toStart_.reserve(components);
    }

    TaskScheduler& tasks() { return tasks_; }
    InvokeScheduler& invokes() { return invokes_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& c);    // becomes live
    void Unregister(Component& c);  // stops being live
    void RemoveDestroyed();
    void DestroyNow(GameObject& object);
    GameObject& Instantiate(const GameObject& original, GameObject* parent, bool active);
    GameObject& CopyTree(const GameObject& original, GameObject* parent, class CloneMap& map,
                         std::vector<GameObject*>& made);

    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    TaskScheduler tasks_;
    InvokeScheduler invokes_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_;  // Update order: the order components became live
    std::vector<Component*> toStart_;
    std::vector<GameObject*> toDestroy_;
    std::uint64_t removed_ = 0;
    bool iterating_ = false;
    bool liveHasHoles_ = false;
    bool tearingDown_ = false;
    inline static Scene* active_ = nullptr;
    Scene* previousActive_ = nullptr;
};
