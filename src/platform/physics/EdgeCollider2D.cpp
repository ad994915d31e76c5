/*
 * Checks a new chain of points and writes it, shifted by the offset, as the outline's polyline.
 */
#include "platform/physics/EdgeCollider2D.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/ColliderShape.hpp"

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    bool finite = true;
    for (Vector2 p : points) finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    // One bad point refuses the whole chain, so points_ keeps at least 2 finite points.
    if (points.size() < 2 || !finite) {
        Debug::LogError(
            "EdgeCollider2D on '{}': needs at least 2 points that are numbers (got {}); keeping the "
            "previous chain",
            gameObject().name, points.size());
        return;
    }
    points_ = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::BuildOutline(ColliderShape& out) const {
    const Vector2 o = offset();
    out.polyline.reserve(points_.size());
    // Appends, so it relies on RebuildPieces clearing the outline first.
    for (Vector2 p : points_) out.polyline.push_back(p + o);
}
