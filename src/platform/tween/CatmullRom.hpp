#pragma once

#include <span>
#include <vector>

#include "platform/math/Vector.hpp"

// Uniform Catmull-Rom curves through a list of points. The curve passes through
// every point; before the first and after the last point it continues as if a
// mirrored point stood there (p[-1] = 2 p[0] - p[1]), so the ends leave and
// arrive along the first and last segment.
namespace CatmullRom {
// Point of the segment from p1 to p2 at t in [0, 1]; p0 and p3 are its neighbours.
Vector3 Point(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

// The curve through `points` sampled with `subdivisions` steps per segment: the
// first point, then `subdivisions` samples for each following segment, the last of
// which is that segment's end point exactly. Fewer than two points are returned as
// they are; subdivisions below 1 count as 1 (logged).
std::vector<Vector3> Sample(std::span<const Vector3> points, int subdivisions);
// The same into `out` (cleared first), reusing its storage.
void SampleInto(std::span<const Vector3> points, int subdivisions, std::vector<Vector3>& out);

// Length of the polyline through `points`.
float PolylineLength(std::span<const Vector3> points);
}  // namespace CatmullRom
