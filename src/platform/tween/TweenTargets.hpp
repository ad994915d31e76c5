#pragma once

#include "platform/math/Vector.hpp"

class GameObject;

// Things tweens drive that are not a Transform. UI widgets implement these; a
// tween on one dies with the object returned by tweenOwner().

// A UI rect's 2D anchored position.
struct AnchoredTarget {
    virtual ~AnchoredTarget() = default;
    virtual Vector2 GetAnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(Vector2 position) = 0;
    virtual GameObject& tweenOwner() = 0;
};

// An opacity in [0, 1]: sprites, canvas groups, texts.
struct AlphaTarget {
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual GameObject& tweenOwner() = 0;
};
