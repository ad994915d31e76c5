#pragma once

#include <vector>

#include "platform/physics/Collider2D.hpp"

// A simple polygon (convex or not, either winding) in the object's local space,
// shifted by the offset. Concave outlines are split into convex parts. It has no
// shape until points are set.
class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // An outline with fewer than 3 distinct points, no area or crossing edges is refused with a log line.
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildOutline(ColliderShape& out) const override;

private:
    std::vector<Vector2> points_;
    std::vector<std::vector<Vector2>> parts_;  // convex parts of points_
};
