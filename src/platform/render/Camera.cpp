/*
 * Converts points between world units, view pixels and viewport fractions, and picks the camera
 * that draws. OnEnable and OnDisable keep live_, the list that main() searches in the order the
 * cameras were enabled. The conversions share the scale from pixelsPerUnit(), and the viewport
 * versions go through the screen versions, so the two kinds agree.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"

// Erasing here as well keeps a dangling pointer out of live_ if OnDisable has not run; if it has,
// the erase finds nothing and does no harm.
Camera::~Camera() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

void Camera::OnEnable() { live_.push_back(this); }
void Camera::OnDisable() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

Camera* Camera::main() {
    Scene* scene = Scene::active();
    Camera* first = nullptr;
    for (Camera* c : live_) {
        // live_ holds the enabled cameras of all scenes, so those outside the active one are
        // passed over; without an active scene no camera is filtered out.
        if (scene && &c->scene() != scene) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 9.0f / 16.0f;
}

float Camera::pixelsPerUnit() const {
    // For example, a view 1280 pixels high at size 6.4 gives 1280 / 12.8 = 100 pixels per unit.
    return orthographicSize > 0 ? static_cast<float>(Screen::height) / (2 * orthographicSize) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 c = transform().position();
    const float unit = 1.0f / pixelsPerUnit();
    return {c.x + (screen.x - Screen::width * 0.5f) * unit, c.y + (screen.y - Screen::height * 0.5f) * unit,
            c.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + Screen::width * 0.5f, (world.y - c.y) * ppu + Screen::height * 0.5f, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint({v.x * Screen::width, v.y * Screen::height, v.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    return {Screen::width > 0 ? s.x / Screen::width : 0, Screen::height > 0 ? s.y / Screen::height : 0, s.z};
}

float Camera::left() const { return transform().position().x - orthographicSize * aspect(); }
float Camera::right() const { return transform().position().x + orthographicSize * aspect(); }
float Camera::top() const { return transform().position().y + orthographicSize; }
float Camera::bottom() const { return transform().position().y - orthographicSize; }
Rect Camera::worldRect() const { return {left(), bottom(), right() - left(), top() - bottom()}; }
