#pragma once

#include <type_traits>
#include <unordered_map>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

// Pairs each object and component of an original tree with its copy, so that a
// copied component's references into its own tree can be pointed at the copy.
// References to things outside the tree are left as they are.
class CloneMap {
public:
    void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void Add(const Component* original, Component* copy) { components_[original] = copy; }

    GameObject* Find(const GameObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? nullptr : it->second;
    }
    Component* Find(const Component* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? nullptr : it->second;
    }

    template <class T>
    void Remap(T*& pointer) const {
        if (!pointer) return;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
            if (GameObject* c = Find(pointer)) pointer = c;
        } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
            if (GameObject* c = Find(&pointer->gameObject())) pointer = &c->transform();
        } else {
            static_assert(std::is_base_of_v<Component, T>);
            if (Component* c = Find(static_cast<const Component*>(pointer))) pointer = static_cast<T*>(c);
        }
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};
