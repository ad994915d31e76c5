/*
 * Draws a sprite, or a flat quad when there is none, by combining the tints, fitting the art into
 * the canvas's rect and asking the sprite for a texture region at the height it will cover.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDraw.hpp"

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Debug::LogWarning("Image '{}': SetNativeSize needs a RectTransform on the object", gameObject().name);
        return;
    }
    if (!sprite || !sprite->valid()) {
        Debug::LogWarning("Image '{}': SetNativeSize without a readable sprite", gameObject().name);
        return;
    }
    rt->SetSize(sprite->pixelSize());
}

void Image::Draw(const UiDrawContext& context) {
    const Color tint = color * stateTint() * Color(1, 1, 1, context.groupAlpha);
    if (tint.a <= 0 || context.rect.width == 0 || context.rect.height == 0) return;
    if (!sprite) {
        context.DrawQuad(TextureRegion{}, context.rect, tint);
        return;
    }
    // A sprite that is set but unreadable draws nothing, not the coloured quad.
    if (!sprite->valid()) return;
    Rect r = context.rect;
    const Vector2 art = sprite->pixelSize();
    if (preserveAspect && art.x > 0 && art.y > 0) {
        // The tighter side decides: 200x100 art in a 100x100 rect gives fit 0.5, size 100x50 and a
        // y offset of 25.
        const float fit = std::min(r.width / art.x, r.height / art.y);
        const Vector2 size = art * fit;
        r = {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
    }
    // Rasterise at the laid-out size, or larger when drawn larger; a widget
    // scaling in from 0 keeps its full-size raster instead of growing it step by step.
    const float yScale = std::sqrt(context.toScreen.c * context.toScreen.c + context.toScreen.d * context.toScreen.d);
    // Height 50 at canvas scale 2 asks for 100 pixels even while yScale is 0.1; a yScale of 3 asks
    // for 150.
    const float pixels = std::fabs(r.height) * std::max(context.canvasScale, yScale);
    const TextureRegion region = sprite->Region(*context.graphics, pixels);
    if (!region.texture) return;
    context.DrawQuad(region, r, tint);
}
