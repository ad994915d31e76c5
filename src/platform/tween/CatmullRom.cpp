/*
 * Turns a few path points into a dense polyline and measures its length. Each segment is evaluated
 * from its two ends and their outer neighbours, which are mirrored where the list has none.
 */
#include "platform/tween/CatmullRom.hpp"

#include "platform/io/Debug.hpp"

// The factor 0.5 is taken out of the basis: at t = 0 the bracket is 2 p1, at t = 1 its terms sum
// to 2 p2.
Vector3 CatmullRom::Point(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// `points` must not view `out`, which is emptied before the points are read.
void CatmullRom::SampleInto(std::span<const Vector3> points, int subdivisions, std::vector<Vector3>& out) {
    out.clear();
    if (points.size() < 2) {
        out.assign(points.begin(), points.end());
        return;
    }
    if (subdivisions < 1) {
        Debug::LogWarning("CatmullRom::Sample: {} subdivisions per segment is not valid; using 1", subdivisions);
        subdivisions = 1;
    }
    const std::size_t n = points.size();
    // 4 points at 10 subdivisions give 3 * 10 + 1 = 31 samples.
    out.reserve((n - 1) * static_cast<std::size_t>(subdivisions) + 1);
    out.push_back(points[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector3 p1 = points[i];
        const Vector3 p2 = points[i + 1];
        const Vector3 p0 = i > 0 ? points[i - 1] : p1 * 2.0f - p2;
        const Vector3 p3 = i + 2 < n ? points[i + 2] : p2 * 2.0f - p1;
        for (int k = 1; k < subdivisions; ++k) {
            out.push_back(Point(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(subdivisions)));
        }
        // The end point is copied, not computed, so rounding cannot move it.
        out.push_back(p2);
    }
}

std::vector<Vector3> CatmullRom::Sample(std::span<const Vector3> points, int subdivisions) {
    std::vector<Vector3> out;
    SampleInto(points, subdivisions, out);
    return out;
}

float CatmullRom::PolylineLength(std::span<const Vector3> points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}
