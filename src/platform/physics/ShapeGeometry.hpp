#pragma once

#include <span>
#include <vector>

#include "platform/math/Vector.hpp"

// Plane geometry the colliders need to turn authored outlines into the convex
// pieces the physics engine works with.
namespace ShapeGeometry {

// Twice the signed area; positive for counter-clockwise outlines.
double TwiceSignedArea(std::span<const Vector2> outline);

// Convex hull into `hull`, counter-clockwise, without collinear points; points
// closer than `weld` to a kept point are merged into it; empty when fewer than 3
// points remain. `scratch` is working space: no allocation once both have grown.
void ConvexHull(std::span<const Vector2> points, float weld, std::vector<Vector2>& scratch, std::vector<Vector2>& hull);

// Removes consecutive points closer than `weld` (and a closing repeat of the first point).
std::vector<Vector2> WithoutRepeats(std::span<const Vector2> outline, float weld);

// True if the outline turns the same way at every corner (straight corners allowed).
bool IsConvex(std::span<const Vector2> outline);

// Splits a simple polygon (either winding, no repeated points) into convex parts
// of at most `maxVertices` points each. False if the outline crosses itself or
// has no area; `parts` is then left empty.
bool Decompose(std::span<const Vector2> outline, int maxVertices, std::vector<std::vector<Vector2>>& parts);

}  // namespace ShapeGeometry
