#pragma once

#include <memory>

#include "platform/ui/Graphic.hpp"

class Sprite;

// A picture stretched over its rect, tinted by color (alpha included). Without
// a sprite it fills the rect with the colour (panels, dimmers, click catchers:
// an image of alpha 0 still catches the pointer). SVG art is rasterised at the
// size the canvas lays it out at, so it stays sharp at any window size.
class Image : public Cloneable<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    // Fit the sprite's aspect ratio inside the rect (centred) instead of stretching it.
    bool preserveAspect = false;

    Image() = default;
    explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    // Sizes the rect to the sprite's art size in pixels, as canvas units.
    void SetNativeSize();

    void Draw(const UiDrawContext& context) override;
};
