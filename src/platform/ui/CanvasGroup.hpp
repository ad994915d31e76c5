#pragma once

#include "platform/core/Component.hpp"
#include "platform/tween/TweenTargets.hpp"

class GameObject;

// Settings for a whole UI subtree: its opacity (multiplied into every widget
// below, and with the groups above unless ignoreParentGroups), whether its
// widgets take input (interactable: buttons and scroll views below react only
// while every group above allows it) and whether its widgets catch the pointer
// at all (blocksRaycasts off: the pointer goes through to what is behind).
// Widgets of a non-interactable group still catch the pointer, so a click on a
// disabled page never reaches what lies behind it. Fade tweens drive alpha.
class CanvasGroup : public Cloneable<CanvasGroup>, public AlphaTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override;
    GameObject& tweenOwner() override { return gameObject(); }

    // Whether the live groups on `object` and above let its widgets take input.
    static bool AllowsInteraction(const GameObject& object);
};
