#pragma once

#include <span>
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
    // An open chain of segments (edge colliders).
    std::vector<Vector2> polyline;

    // Starts a new convex part (at most 8 points, either winding) and returns its
    // empty point list. Parts keep their storage across Clear, so rebuilding the
    // outline of a reused collider allocates nothing.
    std::vector<Vector2>& AddConvexPart() {
        if (convexCount_ == convexParts_.size()) convexParts_.emplace_back().reserve(8);
        std::vector<Vector2>& part = convexParts_[convexCount_++];
        part.clear();
        return part;
    }
    std::span<const std::vector<Vector2>> convexParts() const { return {convexParts_.data(), convexCount_}; }

    // Room for `circleCount` circles and `partCount` convex parts, keeping what the outline holds.
    void Reserve(std::size_t circleCount, std::size_t partCount) {
        circles.reserve(circleCount);
        while (convexParts_.size() < partCount) convexParts_.emplace_back().reserve(8);
    }

    void Clear() {
        circles.clear();
        convexCount_ = 0;
        polyline.clear();
    }

private:
    std::vector<std::vector<Vector2>> convexParts_;
    std::size_t convexCount_ = 0;
};
