#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/tasks/Task.hpp"

class GameObject;
class Transform;
class Collider2D;
class CloneMap;
class Scene;

// A behaviour attached to a GameObject. Reactions, in the order a component
// meets them:
//   Awake      once, when its object is created (scene build, Instantiate, AddComponent)
//   OnEnable   each time it becomes live: enabled and its object active in hierarchy
//   Start      once, before its first Update
//   Update, LateUpdate   every tick while live
//   OnTriggerEnter2D     a trigger contact began between one of its object's colliders and another
//   OnDisable  each time it stops being live (deactivation also ends its tasks and delayed calls)
//   OnDestroy  when its object is destroyed
//
// Components are copied by Instantiate through clone(); derive from
// Cloneable<YourType> (or Cloneable<YourType, YourBase>) to get it. The copy is
// the class's defaulted copy constructor, so every authored field comes along;
// OnCloned then runs on the copy and drops what belongs to the original alone
// (handles, running state, registrations), and a component that points at
// objects inside its own template overrides RemapReferences so the copy points
// at the copy's objects. Members that must never be copied can be held in a
// NotCopied<T> instead.
class Component {
public:
    Component() = default;
    // A copy keeps the enabled flag and the derived fields, never the owner or the run state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    virtual std::unique_ptr<Component> clone() const = 0;
    // Runs on a fresh copy made by Instantiate, already on its object, before
    // references are remapped and before Awake. An override calls its base's first.
    virtual void OnCloned() {}
    virtual void RemapReferences(CloneMap& /*map*/) {}

    // Timed tasks, ended when this component's object is deactivated.
    Coroutine StartCoroutine(Task task);
    // A task that plays a sequence of tweens; see TaskScheduler::StartSequence.
    Coroutine StartSequence(Task task);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();
    bool IsRunning(Coroutine handle) const;

    // Delayed calls by name on game time, cancelled when the object is deactivated.
    void Invoke(std::string_view name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, float first, float period, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class TaskScheduler;
    friend class InvokeScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    int updateSlot_ = -1;  // index in the scene's list of live components
    int runningTasks_ = 0;
    int pendingInvokes_ = 0;
};

// Gives a component class its clone(): a copy made with the class's copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
