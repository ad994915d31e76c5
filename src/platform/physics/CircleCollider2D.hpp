#pragma once

#include "platform/physics/Collider2D.hpp"

// A circle around the offset; its radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildOutline(ColliderShape& out) const override;

private:
    float radius_ = 0.5f;
};
