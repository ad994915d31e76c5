#include "platform/render/Drawable.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

Drawable::Drawable() { Enlist(); }

void Drawable::OnCloned() {
    Component::OnCloned();
    Enlist();
}

void Drawable::Enlist() {
    slot_ = all_.size();
    all_.push_back(this);
}

Drawable::~Drawable() {
    // A hole keeps removal cheap and the creation order of the others intact.
    // A copy that was never listed (not made by Instantiate) has nothing to clear.
    if (slot_ < all_.size() && all_[slot_] == this) {
        all_[slot_] = nullptr;
        holes_ = true;
    }
}

void Drawable::Compact() {
    if (!holes_) return;
    std::size_t n = 0;
    for (Drawable* d : all_) {
        if (!d) continue;
        d->slot_ = n;
        all_[n++] = d;
    }
    all_.resize(n);
    holes_ = false;
}

DrawKey Drawable::worldKey() const {
    return DrawKey{RenderPass::World, sortingLayerID, sortingOrder, transform().position().z};
}
