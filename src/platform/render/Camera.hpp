#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"
#include "platform/render/RenderTypes.hpp"

// The orthographic camera looking at the play field. It sees
// orthographicSize world units above and below its position (6.4: a field of
// 7.2 x 12.8 in the 9:16 view), centred on its object's x, y. Screen points
// are pixels of the letterboxed view (Screen::width x Screen::height), origin
// at the bottom left, y up; their z is the distance in front of the camera.
class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 6.4f;
    // The field's colour where nothing is drawn (the bars outside the view stay black).
    Color backgroundColor{0.035f, 0.04f, 0.09f, 1};
    // The screen shake running on this camera's view (ScreenShake): its strength
    // in world units, length and start in real seconds. It goes with the scene.
    struct Shake {
        float strength = 0, seconds = 0, start = 0;
    } shake;

    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    // The camera that draws: the first live one tagged "MainCamera" in the
    // active scene, else its first live camera; nullptr if it has none.
    static Camera* main();

    // Width over height of the view.
    float aspect() const;
    // World units per view pixel is 1 / pixelsPerUnit().
    float pixelsPerUnit() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // Edges of what the camera sees, in world units.
    float left() const;
    float right() const;
    float top() const;
    float bottom() const;
    Rect worldRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    inline static std::vector<Camera*> live_;
};
