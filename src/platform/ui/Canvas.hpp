#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/RenderTypes.hpp"

class Camera;
class Graphic;

// A raycast target of a canvas as laid out this tick: what the event system tests the pointer against.
struct RaycastTarget {
    Graphic* graphic = nullptr;
    Affine2D toLocal;  // view pixels to the graphic's local space
    Rect rect;         // the graphic's rect in its local space
    bool clipped = false;
    Rect clip;  // view pixels, when clipped

    bool Contains(Vector2 screen) const;
};

// The root of a screen-space UI tree. Its object's children (and theirs) are the
// widgets; it draws them in the screen pass (view pixels over the whole world)
// in tree order: an object after its parent, siblings in child order, so the
// last child is on top. Canvases sort among themselves by sorting layer, then
// sortingOrder, then creation order.
//
// Widgets are laid out in canvas units: the canvas is referenceResolution
// (720 x 1280) scaled to the view. The scale blends the width and height ratios
// of the view to the reference (matchWidthOrHeight 0: width, 1: height, between:
// geometric blend); the 9:16 view makes them nearly equal, so the canvas keeps
// about 720 x 1280 units at any window size. Canvas space has its origin at the
// bottom left, y up. The canvas is meant to be a root object: it sets its own
// Transform so that Transform::position() of its widgets reads view pixels.
//
// A child object with its own Canvas draws itself with its own order (a
// nested canvas is a whole-screen canvas of its own).
class Canvas : public Cloneable<Canvas, Drawable> {
public:
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;

    Canvas();
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    // View pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 size() const;
    // The canvas rect in canvas units: (0, 0) to size().
    Rect rootRect() const;
    // Canvas units to view pixels.
    Affine2D rootMatrix() const;

    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
    // A game-world point to canvas units and back, through `camera` (nullptr: Camera::main()).
    Vector2 WorldToCanvas(Vector3 world, const Camera* camera = nullptr) const;
    Vector3 CanvasToWorld(Vector2 canvas, const Camera* camera = nullptr) const;

    DrawKey drawKey() const;
    void OnEnable() override;
    // The copy is listed on its own, as the newest canvas.
    void OnCloned() override;
    void LateUpdate() override;
    void Render(Graphics& graphics) override;
    // Lays the tree out and appends its raycast targets in drawing order.
    void CollectRaycastTargets(std::vector<RaycastTarget>& out);

    // Every canvas that exists, in creation order.
    static const std::vector<Canvas*>& All() { return all_; }
    // Whether `a` is drawn below `b`.
    static bool DrawsBefore(const Canvas& a, const Canvas& b);

private:
    void SyncTransform();

    std::uint64_t serial_ = 0;
    inline static std::vector<Canvas*> all_;
    inline static std::uint64_t nextSerial_ = 1;
};
