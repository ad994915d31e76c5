#pragma once

#include "platform/physics/Collider2D.hpp"

// A rectangle of `size` centred on the offset, scaled and turned with the object.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildOutline(ColliderShape& out) const override;

private:
    Vector2 size_{1, 1};
};
