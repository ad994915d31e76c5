#pragma once

#include <vector>

#include "platform/physics/Collider2D.hpp"

// An open chain of line segments through `points` (object's local space, shifted
// by the offset); both sides are solid. Meant for static borders.
class EdgeCollider2D : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // Fewer than 2 points is refused with a log line.
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildOutline(ColliderShape& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};
