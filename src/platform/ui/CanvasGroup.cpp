/*
 * Clamps opacity, and walks from an object up its parents to decide on input: one live group that
 * is not interactable refuses.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            // Noted rather than returned, so the object's remaining groups can still refuse.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}
