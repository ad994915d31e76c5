/*
 * Turns the object's transform and the sprite's size and pivot into a world box or a draw call.
 * Both paths build the same matrix from position, z angle and lossy scale, so a change to one
 * belongs in the other too.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const Affine2D m = Affine2D::TRS(t.position(), t.rotationZ(), {s.x, s.y});
    const Vector2 size = sprite->size(), pivot = sprite->pivot();
    // Corners are measured from the pivot: a width of 2 with pivot.x 0.25 runs from -0.5 to 1.5.
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    // All four corners are transformed because rotation can make any of them the extreme one.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (Vector2 c : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}}) {
        const Vector2 p = m.Apply(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Render(Graphics& graphics) {
    if (!sprite || color.a <= 0) return;
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    if (s.x == 0 || s.y == 0) return;
    const Vector3 p = t.position();
    graphics.DrawSprite(DrawKey{RenderPass::World, sortingLayerID, sortingOrder, p.z}, *sprite,
                        Affine2D::TRS(p, t.rotationZ(), {s.x, s.y}), color, flipX, flipY, blendMode);
}
