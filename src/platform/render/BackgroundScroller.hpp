#pragma once

#include <memory>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"
#include "platform/render/Drawable.hpp"

class Sprite;

// A scrolling tiled texture: the play-field background. It covers an area
// centred on its object (`size`, or the whole camera view when 0), tiled with
// its sprite (`tileSize`, or tiles as wide as the area keeping the art's
// aspect). `textureOffset` shifts the picture in tiles and wraps, so a growing
// y offset moves the picture down without a seam; `scrollSpeed` (tiles per
// second of game time) grows it every frame.
class BackgroundScroller : public Cloneable<BackgroundScroller, Drawable> {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    Vector2 size{};
    Vector2 tileSize{};
    Vector2 textureOffset{};
    Vector2 scrollSpeed{};

    BackgroundScroller() { sortingLayerID = SortingLayer::Background; }

    void Update() override;
    void Render(Graphics& graphics) override;
};
