#pragma once

#include <vector>

#include "platform/math/Vector.hpp"

// A collider's outline in its own object's space: the offset is applied, the
// Transform's scale and angle are not (the physics world maps the outline into
// its body's space whenever those change).
struct ColliderShape {
    struct Circle {
        Vector2 center;
        float radius = 0;
    };
    std::vector<Circle> circles;
    // Convex parts of at most 8 points each, either winding.
    std::vector<std::vector<Vector2>> convexParts;
    // An open chain of segments (edge colliders).
    std::vector<Vector2> polyline;

    void Clear() {
        circles.clear();
        convexParts.clear();
        polyline.clear();
    }
};
