#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

class Scene;

// A thing in the scene: a name, a tag, a layer, an active flag, a Transform and
// components. Objects are owned by their Scene; create them with
// Scene::CreateObject or Scene::Instantiate and remove them with Scene::Destroy.
class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Self and every ancestor active (and the object born).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs OnEnable on this object's and its descendants' components that
    // become live; deactivation runs OnDisable on them and ends their tasks and
    // delayed calls.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyed() const { return destroyed_; }

    // Adds a component; on a born object it is awoken (and enabled if live) at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Calls f(T&) for each component of type T, in order, allocating nothing.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
        }
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers an operation by name: calls `fn` on every component that implements
    // its interface, e.g. SendMessage(&HitReceiver::OnHit, 7). None: nothing happens.
    template <class I, class... Params, class... Args>
    void SendMessage(void (I::*fn)(Params...), Args&&... args) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (auto* r = dynamic_cast<I*>(components_[i].get())) (r->*fn)(static_cast<Params>(args)...);
        }
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy for this subtree and runs the reactions.
    void RefreshActive();
    void GoLive(Component& c);
    void LeaveLive(Component& c);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool born_ = false;
    bool destroyed_ = false;
};
