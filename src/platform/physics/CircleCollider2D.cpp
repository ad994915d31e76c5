/*
 * Checks a new radius and writes the collider's outline as a single circle.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/ColliderShape.hpp"

void CircleCollider2D::SetRadius(float radius) {
    // NaN fails >= 0 and is refused; 0 passes, but RebuildPieces skips so small a circle.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Debug::LogError("CircleCollider2D on '{}': radius {} must be 0 or more; keeping {}", gameObject().name, radius,
                        radius_);
        return;
    }
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::BuildOutline(ColliderShape& out) const { out.circles.push_back({offset(), radius_}); }
