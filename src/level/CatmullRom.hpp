#pragma once

#include <vector>

#include "platform/math/Vector.hpp"

// Uniform Catmull-Rom curves through a list of control points.
struct CatmullRom {
    // Point at t in [0, 1] of the segment from p1 to p2, with p0 and p3 its outer neighbours.
    static Vector3 Point(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    // `subdivisions` points per segment, the first on the segment's start, then
    // the last control point: the curve passes through every control point. The
    // open ends are extended by mirroring the second (or second-to-last) point.
    static std::vector<Vector3> Sample(const std::vector<Vector3>& points, int subdivisions);
};
