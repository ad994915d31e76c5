/*
 * Turns outlines and loose points into convex polygons, deciding nearly everything by the sign of
 * one cross product. Decompose first makes the outline counter-clockwise and refuses crossing
 * edges; a convex outline is then cut into fans, and a concave one is clipped into triangles that
 * are merged back while they stay convex. The private helpers rely on that winding, so the
 * reversal must come before them. Products are taken in double to keep the signs reliable for
 * float coordinates.
 */
#include "platform/physics/ShapeGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace ShapeGeometry {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, 0 for points in line.
// (0,0), (1,0), (0,1) gives 1.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The first test finds segments whose ends lie strictly on opposite sides of each other. The
// second finds an end resting on the other segment, so mere touching and overlap in line count as
// crossing too.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r, double cr) {
        return cr == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return onSegment(c, d, a, d1) || onSegment(c, d, b, d2) || onSegment(a, b, c, d3) || onSegment(a, b, d, d4);
}

bool SelfCrossing(std::span<const Vector2> p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and are not tested against each other.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

// Splits a convex counter-clockwise outline into fans of at most maxVertices points.
void SplitConvex(const std::vector<Vector2>& p, int maxVertices, std::vector<std::vector<Vector2>>& parts) {
    const std::size_t n = p.size();
    // Each fan holds p[0] and up to step + 1 further points, and the next one starts at the last
    // point of this one so that no gap is left. With 10 points and a limit of 8, step is 6: the
    // parts are 0, 1 to 7 and 0, 7 to 9. A limit below 3 would break the step; Decompose refuses
    // it.
    const std::size_t step = static_cast<std::size_t>(maxVertices) - 2;
    for (std::size_t first = 1; first + 1 < n; first += step) {
        std::vector<Vector2> part{p[0]};
        for (std::size_t i = first; i < n && i <= first + step; ++i) part.push_back(p[i]);
        parts.push_back(std::move(part));
    }
}

// Joins two counter-clockwise convex parts along a shared edge if the result stays convex and small enough.
bool TryMerge(const std::vector<Vector2>& a, const std::vector<Vector2>& b, int maxVertices,
              std::vector<Vector2>& merged) {
    // The two ends of the shared edge are in both parts but count once: two triangles make 3 + 3 -
    // 2 = 4 points.
    if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vector2 a0 = a[i], a1 = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            // Two counter-clockwise neighbours run along their shared edge in opposite directions.
            // Exact comparison works because corners are copied from the outline, never
            // recomputed.
            if (!(b[j] == a1 && b[(j + 1) % b.size()] == a0)) continue;
            merged.clear();
            // a from a1 round to a0, then b's points strictly between a0 and a1.
            for (std::size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
            for (std::size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            // On false, merged may hold a concave outline, so callers use it only on true.
            return IsConvex(merged);
        }
    }
    return false;
}

}  // namespace

// Shoelace sum; a counter-clockwise unit square gives 2.
double TwiceSignedArea(std::span<const Vector2> p) {
    double area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area;
}

void ConvexHull(std::span<const Vector2> points, float weld, std::vector<Vector2>& pts, std::vector<Vector2>& hull) {
    pts.clear();
    hull.clear();
    const float weld2 = weld * weld;
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        bool unique = true;
        for (Vector2 q : pts) {
            if ((p - q).sqrMagnitude() < weld2) {
                unique = false;
                break;
            }
        }
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return;
    // The chain needs the points from left to right, with ties in x ordered by y.
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; collinear points are dropped (cross <= 0).
    hull.resize(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back builds the upper chain. It starts one before the rightmost point, which is
    // already on the hull, and lower stops it from popping points of the lower chain.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back ends on the starting point again; that repeat is cut off. Points all in line
    // leave 2 here and so give an empty hull.
    hull.resize(k - 1);
    if (hull.size() < 3) hull.clear();
}

std::vector<Vector2> WithoutRepeats(std::span<const Vector2> outline, float weld) {
    std::vector<Vector2> out;
    const float weld2 = weld * weld;
    for (Vector2 p : outline) {
        // Compared with the last kept point, not the last one read: with a weld of 1, points at 0,
        // 0.6 and 1.2 along a line keep 0 and 1.2.
        if (out.empty() || (p - out.back()).sqrMagnitude() >= weld2) out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() < weld2) out.pop_back();
    return out;
}

// Compares turn directions only, so the outline must already be free of crossings: a five-pointed
// star drawn in one stroke turns the same way throughout. Points all in line are not convex.
bool IsConvex(std::span<const Vector2> p) {
    const std::size_t n = p.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return sign != 0;
}

bool Decompose(std::span<const Vector2> outline, int maxVertices, std::vector<std::vector<Vector2>>& parts) {
    parts.clear();
    std::vector<Vector2> p(outline.begin(), outline.end());
    if (p.size() < 3 || maxVertices < 3) return false;
    const double area = TwiceSignedArea(p);
    // Written this way round so that a NaN area is refused too.
    if (!(std::fabs(area) > 0)) return false;
    if (area < 0) std::reverse(p.begin(), p.end());
    if (SelfCrossing(p)) return false;
    if (IsConvex(p)) {
        SplitConvex(p, maxVertices, parts);
        return true;
    }

    // Ear clipping into triangles, then greedy merging into larger convex parts.
    std::vector<std::vector<Vector2>> triangles;
    std::vector<Vector2> ring = p;
    // Each pass removes one corner or gives up, so the loop ends.
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            const double turn = Cross(a, b, c);
            if (turn == 0) {  // a straight corner adds nothing
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const Vector2 q = ring[j];
                if (q == a || q == b || q == c) continue;
                // The border counts as inside. In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2),
                // the corner at (0,0) is passed over because (1,1) lies on the cut from (0,2) to
                // (2,0).
                if (InTriangle(q, a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) triangles.push_back(ring);

    bool mergedAny = true;
    std::vector<Vector2> merged;
    // A merged part may now fit one that was tried before, so the search restarts after each
    // merge. Each merge removes one part, which bounds the loop.
    while (mergedAny) {
        mergedAny = false;
        for (std::size_t i = 0; i < triangles.size() && !mergedAny; ++i) {
            for (std::size_t j = i + 1; j < triangles.size(); ++j) {
                if (TryMerge(triangles[i], triangles[j], maxVertices, merged)) {
                    triangles[i] = merged;
                    triangles.erase(triangles.begin() + static_cast<std::ptrdiff_t>(j));
                    mergedAny = true;
                    break;
                }
            }
        }
    }
    parts = std::move(triangles);
    return !parts.empty();
}

}  // namespace ShapeGeometry
