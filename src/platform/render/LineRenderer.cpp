/*
 * Turns a list of points into a textured, tinted strip and queues it with the renderer as one set
 * of triangles. The setters only edit the stored points; Render rebuilds the geometry on each
 * call, first bringing the points into world space and measuring the line, then placing two
 * vertices at each point and two triangles on each segment.
 */
#include "platform/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"

// A negative count becomes 0; cast directly to size_t it would turn into a huge size.
void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer on '{}': SetPosition({}) is outside its {} points", gameObject().name, index,
                        positionCount());
        return;
    }
    points_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    points_.assign(positions.begin(), positions.end());
}

namespace {
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }
}  // namespace

void LineRenderer::Render(Graphics& graphics) {
    const std::size_t n = points_.size();
    if (n < 2) return;
    world_.clear();
    for (const Vector3& p : points_)
        world_.push_back(useWorldSpace ? Vector2(p) : Vector2(transform().TransformPoint(p)));
    // The closing point is a copy with vertices of its own, so width, colour and u reach their end
    // values there.
    if (loop) world_.push_back(world_.front());
    const std::size_t count = world_.size();

    float total = 0;
    for (std::size_t i = 1; i < count; ++i) total += Vector2::Distance(world_[i - 1], world_[i]);
    // Points that all coincide leave no length to divide by.
    if (total <= 0) return;

    TextureRegion region;
    if (sprite && sprite->valid()) {
        const float maxWidth = std::max(startWidth, endWidth);
        region = sprite->Region(graphics, maxWidth * graphics.worldPixelsPerUnit());
    }
    // With textureRect.x 0.25 and width 0.25, the middle of the line (f 0.5) reads at 0.375 of the
    // region.
    auto u = [&](float f) { return region.u0 + (textureRect.x + f * textureRect.width) * (region.u1 - region.u0); };
    const float vTop = region.v0 + textureRect.y * (region.v1 - region.v0);
    const float vBottom = region.v0 + (textureRect.y + textureRect.height) * (region.v1 - region.v0);

    vertices_.clear();
    indices_.clear();
    float along = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) along += Vector2::Distance(world_[i - 1], world_[i]);
        const float f = along / total;
        // Directions of the segments before and after this point (loops join their ends).
        Vector2 before = i > 0 ? (world_[i] - world_[i - 1]).normalized() : Vector2{};
        Vector2 after = i + 1 < count ? (world_[i + 1] - world_[i]).normalized() : Vector2{};
        if (loop && i == 0) before = (world_[count - 1] - world_[count - 2]).normalized();
        if (loop && i + 1 == count) after = (world_[1] - world_[0]).normalized();
        // An open line's ends have one neighbour each, so the missing direction is taken from the
        // other side.
        if (before == Vector2{}) before = after;
        if (after == Vector2{}) after = before;
        Vector2 normal = Perp(before + after).normalized();
        // The line doubles straight back here and the two directions cancel out.
        if (normal == Vector2{}) normal = Perp(before);
        // Mitre: longer across a corner so both segments keep their width, limited at sharp turns.
        const float cosHalf = std::fabs(Vector2::Dot(normal, Perp(before)));
        // A right-angle corner gives cosHalf 0.707 and stretch 1.41; the floor of 0.5 holds the
        // stretch to 2.
        const float stretch = 1.0f / std::max(cosHalf, 0.5f);
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * f) * stretch;
        const Color c = Color::Lerp(startColor, endColor, f);
        vertices_.push_back({world_[i] + normal * half, c, {u(f), vTop}});
        vertices_.push_back({world_[i] - normal * half, c, {u(f), vBottom}});
        if (i > 0) {
            // Point i owns vertices 2i and 2i+1, so the first segment becomes triangles 0,1,3 and
            // 0,3,2.
            const int a = static_cast<int>(2 * (i - 1));
            indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    const float z = useWorldSpace ? (points_.front().z) : transform().position().z;
    graphics.DrawTriangles(DrawKey{RenderPass::World, sortingLayerID, sortingOrder, z}, region.texture, vertices_,
                           indices_, blendMode);
}
