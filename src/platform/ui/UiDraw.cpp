/*
 * Supplies the affine maths for UI geometry and draws textured quads, cut to a clip box where
 * needed. DrawQuad maps a local rect's corners to view pixels and passes the quad on whole when
 * there is no clip or all corners lie inside it. Otherwise ClipEdge trims the polygon against the
 * four sides in turn, and the remainder is drawn as triangles. Corners run lower left, lower
 * right, upper right, upper left in local space, and texture coordinates are paired in that order.
 */
#include "platform/ui/UiDraw.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Graphics.hpp"

namespace UiMath {
// m and out must be different objects, since out is written while m is still being read. A scale
// of 2 with a translation of 10 inverts to 0.5 and -5. The isfinite test also catches NaN, which
// passes the first comparison.
bool Invert(const Affine2D& m, Affine2D& out) {
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
    const float id = 1.0f / det;
    out.a = m.d * id;
    out.b = -m.b * id;
    out.c = -m.c * id;
    out.d = m.a * id;
    // The translation is undone through the already inverted linear part, so out.a to out.d must
    // be set first.
    out.tx = -(out.a * m.tx + out.c * m.ty);
    out.ty = -(out.b * m.tx + out.d * m.ty);
    return true;
}

// Rotation or a negative scale can make any corner the extreme one, so all four are mapped and
// compared.
Rect Bounds(const Affine2D& m, const Rect& r) {
    const Vector2 p[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.xMin(), r.yMax()})};
    float x0 = p[0].x, y0 = p[0].y;
    float x1 = x0, y1 = y0;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that do not meet give a size of 0, not a negative one: x ranges 0 to 10 and 20 to 30
    // give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Affine2D Local(Vector2 position, float degreesZ, Vector2 scale) {
    // Without rotation the matrix is just scale and translation, so it is filled in directly.
    if (degreesZ == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    return Affine2D::TRS(position, degreesZ, scale);
}
}  // namespace UiMath

namespace {
struct ClipVertex {
    Vector2 p;
    Vector2 uv;
};

// Keeps the part of the polygon on the inner side of one clip edge
// (axis 0: x, 1: y; keepAbove: keep coordinates >= limit).
int ClipEdge(const ClipVertex* in, int n, ClipVertex* out, int axis, float limit, bool keepAbove) {
    auto inside = [&](const ClipVertex& v) {
        const float c = axis == 0 ? v.p.x : v.p.y;
        return keepAbove ? c >= limit : c <= limit;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        // A point exactly on the limit counts as inside. The kept corner goes out before the
        // crossing point, which preserves the winding order.
        if (ia) out[m++] = a;
        if (ia != ib) {
            const float ca = axis == 0 ? a.p.x : a.p.y, cb = axis == 0 ? b.p.x : b.p.y;
            // The two ends lie on different sides, so cb - ca is not zero. With limit 10, ca 4 and
            // cb 16, t is 0.5.
            const float t = (limit - ca) / (cb - ca);
            out[m++] = ClipVertex{Vector2::Lerp(a.p, b.p, t), Vector2::Lerp(a.uv, b.uv, t)};
        }
    }
    return m;
}
}  // namespace

void UiDrawContext::DrawQuad(const TextureRegion& region, const Rect& local, Color tint) const {
    if (!graphics || tint.a <= 0) return;
    const Vector2 corners[4] = {
        toScreen.Apply({local.xMin(), local.yMin()}), toScreen.Apply({local.xMax(), local.yMin()}),
        toScreen.Apply({local.xMax(), local.yMax()}), toScreen.Apply({local.xMin(), local.yMax()})};
    if (!clipped) {
        graphics->DrawQuad(key, region, corners, tint);
        return;
    }
    // The clip box is convex, so a quad with all its corners inside lies inside completely.
    bool allInside = true;
    for (const Vector2& c : corners) allInside = allInside && clip.Contains(c);
    if (allInside) {
        graphics->DrawQuad(key, region, corners, tint);
        return;
    }
    // Cut the quad to the clip box (a convex polygon of at most 8 corners) and
    // draw it as a fan, carrying the texture coordinates along.
    ClipVertex a[12] = {{corners[0], {region.u0, region.v1}},
                        {corners[1], {region.u1, region.v1}},
                        {corners[2], {region.u1, region.v0}},
                        {corners[3], {region.u0, region.v0}}};
    ClipVertex b[12];
    int n = 4;
    // Each pass reads one buffer and writes the other; after four passes the result is back in a.
    // Each side adds at most one corner to the convex quad, so 8 corners and 18 indices fit the
    // arrays.
    n = ClipEdge(a, n, b, 0, clip.xMin(), true);
    n = ClipEdge(b, n, a, 0, clip.xMax(), false);
    n = ClipEdge(a, n, b, 1, clip.yMin(), true);
    n = ClipEdge(b, n, a, 1, clip.yMax(), false);
    if (n < 3) return;
    Vertex2D vertices[12];
    int indices[30];
    for (int i = 0; i < n; ++i) vertices[i] = Vertex2D{a[i].p, tint, a[i].uv};
    int k = 0;
    // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < n; ++i) {
        indices[k++] = 0;
        indices[k++] = i;
        indices[k++] = i + 1;
    }
    graphics->DrawTriangles(key, region.texture, std::span<const Vertex2D>(vertices, static_cast<std::size_t>(n)),
                            std::span<const int>(indices, static_cast<std::size_t>(k)));
}
