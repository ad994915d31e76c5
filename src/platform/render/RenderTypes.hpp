#pragma once

#include <cmath>
#include <cstdint>

#include "platform/math/Color.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Vector.hpp"

struct SDL_Texture;

// Small value types shared by everything that draws. See Graphics.hpp for the
// drawing model.

// An axis-aligned rectangle: x, y is its lower-left corner in a y-up space
// (world units or view pixels), width and height extend right and up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). Columns (a, b) and
// (c, d) are the images of the local x and y axes.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2D TRS(Vector2 position, float degrees, Vector2 scale) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The larger of the two axis lengths: how much the map enlarges at most.
    float MaxScale() const { return std::fmax(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
};

// Where a pass's coordinates live. World: world units seen through the camera.
// Screen: pixels of the letterboxed view, origin at the bottom left, y up (the
// same space as Input positions and Screen::width/height). The screen pass is
// drawn after the whole world pass (the UI canvas goes there).
enum class RenderPass : std::uint8_t { World = 0, Screen = 1 };

// How a drawn colour combines with what is already there. Opaque replaces it
// (no blending: the cheapest fill, for art without transparency).
enum class BlendMode : std::uint8_t { Alpha = 0, Additive = 1, Opaque = 2 };

// The order of a draw in its frame: by pass, then sorting layer, then order in
// layer, then depth (larger z is farther, drawn first), then submission order.
struct DrawKey {
    RenderPass pass = RenderPass::World;
    int layer = 1;  // SortingLayer value ("Default")
    int order = 0;
    float depth = 0;
};

// A part of a texture: the texture and the normalised coordinates of its
// corners (u to the right, v down, as SDL samples). No texture: solid colour.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// One corner of a triangle in pass space, with its tint and texture coordinate.
struct Vertex2D {
    Vector2 position;
    Color color;
    Vector2 uv;
};
