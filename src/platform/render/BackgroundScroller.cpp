#include "platform/render/BackgroundScroller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"

void BackgroundScroller::Update() {
    if (scrollSpeed == Vector2{}) return;
    textureOffset += scrollSpeed * Time::deltaTime;
    // Kept within one tile so the offset never loses precision in a long run.
    textureOffset.x -= std::floor(textureOffset.x);
    textureOffset.y -= std::floor(textureOffset.y);
}

void BackgroundScroller::Render(Graphics& graphics) {
    if (!sprite || !sprite->valid() || color.a <= 0) return;
    const Vector3 pos = transform().position();
    const Vector3 scale = transform().lossyScale();
    Vector2 area = size;
    if (area.x <= 0 || area.y <= 0) {
        const Camera* cam = Camera::main();
        const float h = cam ? cam->orthographicSize * 2 : 12.8f;
        area = {h * graphics.view().width / std::fmax(1.0f, static_cast<float>(graphics.view().height)), h};
    } else {
        area = {area.x * std::fabs(scale.x), area.y * std::fabs(scale.y)};
    }
    const float aspect = sprite->size().y > 0 ? sprite->size().x / sprite->size().y : 1;
    Vector2 tile = tileSize;
    if (tile.x <= 0 || tile.y <= 0) tile = {area.x, area.x / aspect};
    const float left = pos.x - area.x * 0.5f, bottom = pos.y - area.y * 0.5f;

    const float ppu = graphics.worldPixelsPerUnit();
    // The picture is rasterised at the size it covers, so it can be drawn texel
    // for pixel: sampled at the nearest texel, which is what a software renderer
    // fills fastest and is no less sharp than blending at that scale.
    sprite->PreferNearestSampling(true);
    TextureRegion region = sprite->Region(graphics, tile.y * ppu);
    if (!region.texture) return;
    const float rasterW = static_cast<float>(std::max(1, sprite->rasterWidth()));
    const float rasterH = static_cast<float>(std::max(1, sprite->rasterHeight()));
    if (sprite->samplesNearest() && std::fabs(rasterW - tile.x * ppu) < 1 && std::fabs(rasterH - tile.y * ppu) < 1) {
        // A raster rounded to whole pixels: the tile takes its size exactly, so
        // no row or column of texels is skipped or drawn twice.
        tile = {rasterW / ppu, rasterH / ppu};
    } else {
        // Linear sampling (an atlas slot, or a raster made for another size):
        // half a texel in from the raster's edge keeps a neighbour out of the seam.
        const float insetU = 0.5f * (region.u1 - region.u0) / rasterW;
        const float insetV = 0.5f * (region.v1 - region.v0) / rasterH;
        region.u0 += insetU;
        region.u1 -= insetU;
        region.v0 += insetV;
        region.v1 -= insetV;
    }

    // Tile coordinates: s across, t up; the picture's tile (i, j) spans [i, i+1] x [j, j+1].
    const float s0 = textureOffset.x, s1 = s0 + area.x / tile.x;
    const float t0 = textureOffset.y, t1 = t0 + area.y / tile.y;
    const DrawKey key{RenderPass::World, sortingLayerID, sortingOrder, pos.z};
    // Opaque art at full opacity covers what is behind it: no blending needed.
    const BlendMode blend = color.a >= 1 && sprite->opaque() ? BlendMode::Opaque : BlendMode::Alpha;
    for (float j = std::floor(t0); j < t1; j += 1) {
        const float ta = std::fmax(t0, j), tb = std::fmin(t1, j + 1);
        if (tb <= ta) continue;
        for (float i = std::floor(s0); i < s1; i += 1) {
            const float sa = std::fmax(s0, i), sb = std::fmin(s1, i + 1);
            if (sb <= sa) continue;
            const float x0 = left + (sa - s0) * tile.x, x1 = left + (sb - s0) * tile.x;
            const float y0 = bottom + (ta - t0) * tile.y, y1 = bottom + (tb - t0) * tile.y;
            // Within the tile: u from the left, v from the top of the picture.
            const float ua = sa - i, ub = sb - i;
            const float vTop = 1 - (tb - j), vBottom = 1 - (ta - j);
            const TextureRegion part{
                region.texture, region.u0 + ua * (region.u1 - region.u0), region.v0 + vTop * (region.v1 - region.v0),
                region.u0 + ub * (region.u1 - region.u0), region.v0 + vBottom * (region.v1 - region.v0)};
            const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            graphics.DrawQuad(key, part, corners, color, blend);
        }
    }
}
