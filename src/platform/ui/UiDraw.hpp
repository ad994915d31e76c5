#pragma once

#include "platform/math/Color.hpp"
#include "platform/render/RenderTypes.hpp"

class Graphics;

// Affine maps for UI geometry.
namespace UiMath {
// The inverse of `m`; false (out untouched) when `m` squashes the plane (a zero scale).
bool Invert(const Affine2D& m, Affine2D& out);
// The axis-aligned box around `r` mapped through `m`.
Rect Bounds(const Affine2D& m, const Rect& r);
Rect Intersect(const Rect& a, const Rect& b);
// Translate * rotate z (degrees) * scale, from an object's local values.
Affine2D Local(Vector2 position, float degreesZ, Vector2 scale);
}  // namespace UiMath

// Where and how one UI node draws: handed to Graphic::Draw by the canvas. The
// node's local space is canvas units with the origin at its pivot; `toScreen`
// maps it to view pixels (origin bottom left, y up: the screen pass).
struct UiDrawContext {
    Graphics* graphics = nullptr;
    DrawKey key;
    Affine2D toScreen;
    // The node's rect in its local space.
    Rect rect;
    // Opacity of the canvas groups above the node, multiplied.
    float groupAlpha = 1;
    // View pixels per canvas unit of the canvas (without the objects' own scales).
    float canvasScale = 1;
    // Drawing is cut to this view-pixel box when `clipped` (a RectMask above).
    bool clipped = false;
    Rect clip;

    // Draws the texture region over `local` (a rect in the node's local space), tinted.
    void DrawQuad(const TextureRegion& region, const Rect& local, Color tint) const;
};
