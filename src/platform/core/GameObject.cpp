/*
 * Keeps each object's active state in step with its ancestors and turns changes into component
 * reactions. SetActive changes the object's own flag, then RefreshActive works out the effective
 * one and walks down the children. GoLive and LeaveLive pair the scene's registration with
 * OnEnable and OnDisable.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/Scene.hpp"

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (born_) {
        ref.awoken_ = true;
        ref.Awake();
        // Read after Awake, which may have changed the enabled flag; if it already went live,
        // GoLive returns at once.
        if (activeInHierarchy_ && ref.enabled_) GoLive(ref);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent_;
    // Uses the parent's stored result, so a parent must be refreshed before its children.
    const bool now = born_ && !destroyed_ && activeSelf_ && (!p || p->gameObject_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a reaction may add components or children.
    if (now) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (components_[i]->enabled_) GoLive(*components_[i]);
            if (!activeInHierarchy_) return;  // a reaction deactivated us again
        }
        for (std::size_t i = 0; i < transform_.children_.size(); ++i)
            transform_.children_[i]->gameObject_->RefreshActive();
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            LeaveLive(c);
            scene_->tasks_.StopAll(&c);
            scene_->invokes_.CancelAll(&c);
            if (activeInHierarchy_) return;  // a reaction activated us again
        }
        for (std::size_t i = 0; i < transform_.children_.size(); ++i)
            transform_.children_[i]->gameObject_->RefreshActive();
    }
}

void GameObject::GoLive(Component& c) {
    if (c.live_ || !c.awoken_) return;
    // Set before OnEnable, so a reaction that disables the component finds it live and LeaveLive
    // can undo the registration.
    c.live_ = true;
    scene_->Register(c);
    c.OnEnable();
}

void GameObject::LeaveLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    scene_->Unregister(c);
    c.OnDisable();
}
