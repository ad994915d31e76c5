/*
 * Splits an authored outline into convex parts once, when it is set, and hands those parts out
 * with the offset added each time a shape is built. A new outline is checked and split in local
 * variables first, so a refused one leaves the previous points and parts as they were.
 */
#include "platform/physics/PolygonCollider2D.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace {
constexpr int kMaxPartVertices = 8;  // Box2D's limit per convex polygon
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Debug::LogError("PolygonCollider2D on '{}': a point is not a number; keeping the previous outline",
                            gameObject().name);
            return;
        }
    }
    const std::vector<Vector2> outline = ShapeGeometry::WithoutRepeats(points, 1e-5f);
    std::vector<std::vector<Vector2>> parts;
    if (outline.size() < 3 || !ShapeGeometry::Decompose(outline, kMaxPartVertices, parts)) {
        Debug::LogError(
            "PolygonCollider2D on '{}': the {} points do not make a simple polygon with an area; keeping the "
            "previous outline",
            gameObject().name, points.size());
        return;
    }
    // points_ keeps the caller's list with its repeats, while parts_ comes from the welded
    // outline, so their vertices need not match one to one.
    points_ = std::move(points);
    parts_ = std::move(parts);
    MarkShapeChanged();
}

void PolygonCollider2D::BuildOutline(ColliderShape& out) const {
    const Vector2 o = offset();
    for (const auto& part : parts_) {
        std::vector<Vector2>& moved = out.AddConvexPart();
        for (Vector2 p : part) moved.push_back(p + o);
    }
}
