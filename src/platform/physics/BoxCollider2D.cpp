/*
 * Checks a new box size and writes the box as a four-corner outline for the physics world.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/ColliderShape.hpp"

void BoxCollider2D::SetSize(Vector2 size) {
    // Written as !(x >= 0) so that NaN is refused too; 0 passes, but RebuildPieces makes no piece
    // of a box without area.
    if (!(size.x >= 0) || !(size.y >= 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Debug::LogError("BoxCollider2D on '{}': size ({}, {}) must be 0 or more; keeping ({}, {})", gameObject().name,
                        size.x, size.y, size_.x, size_.y);
        return;
    }
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::BuildOutline(ColliderShape& out) const {
    // Size (2, 1) with offset (1, 0) gives corners (0, -0.5) to (2, 0.5), counter-clockwise.
    const Vector2 h = size_ * 0.5f, o = offset();
    std::vector<Vector2>& part = out.AddConvexPart();
    part.push_back({o.x - h.x, o.y - h.y});
    part.push_back({o.x + h.x, o.y - h.y});
    part.push_back({o.x + h.x, o.y + h.y});
    part.push_back({o.x - h.x, o.y + h.y});
}
