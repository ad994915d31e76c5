#pragma once

#include <memory>

#include "platform/math/Color.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/RenderTypes.hpp"

class Sprite;

// Draws a Sprite at its object's world position, z angle and lossy scale,
// tinted by `color` (alpha included), optionally mirrored, in its sorting layer
// and order. The drawn world size is the sprite's size times the scale.
class SpriteRenderer : public Cloneable<SpriteRenderer, Drawable> {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    BlendMode blendMode = BlendMode::Alpha;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    // The drawn sprite's world-space bounding box (empty without a sprite).
    Rect bounds() const;

    void Render(Graphics& graphics) override;
};
