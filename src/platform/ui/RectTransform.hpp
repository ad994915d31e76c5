#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/tween/TweenTargets.hpp"

class Camera;
class Canvas;

// The rectangle of a UI object, in canvas units, laid out against its parent's
// rectangle (the canvas for a top-level widget).
//
//   anchorMin, anchorMax  corners of the anchor box, in fractions of the parent rect
//                         (equal: a point; apart: the rect stretches with the parent)
//   sizeDelta             the rect's size minus the anchor box's size
//   pivot                 the point of the rect, in fractions of its size, that
//                         sits at the anchored position and that scale and rotation turn around
//   anchoredPosition      the pivot's offset from the anchor reference point (the
//                         point between the anchors at the pivot's fractions)
//
// The object's Transform carries the result: its localPosition (x, y) is the
// pivot in the parent's local space (origin at the parent's pivot), kept in step
// both ways -- moving the Transform (a LocalMove tween, SetParent keeping the
// world position) changes anchoredPosition to match, and the anchored position
// holds when the parent's rect changes size. Its localScale (x, y) and z
// rotation scale and turn the widget and its children around the pivot.
//
// Under a canvas, Transform::position() is in view pixels (the canvas object's
// transform maps canvas units to them).
class RectTransform : public Cloneable<RectTransform>, public AnchoredTarget {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    // Scroll views that move this rect forget it.
    ~RectTransform() override;

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position) override;
    Vector2 GetAnchoredPosition() const override { return anchoredPosition(); }
    GameObject& tweenOwner() override { return gameObject(); }

    // The rect in the object's local space: canvas units, origin at the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Sets sizeDelta so that the rect is `size` with the current anchors.
    void SetSize(Vector2 size);
    // Both anchors at one point of the parent ((0.5, 0.5): its centre), this size, this offset.
    void Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {});
    // Anchors at the parent's corners: the rect fills the parent (minus the insets).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The canvas this widget belongs to (the nearest above or on it), or nullptr.
    Canvas* canvas() const;
    // Local space (canvas units from the pivot) to view pixels, through every
    // parent's position, rotation and scale.
    Affine2D localToScreen() const;
    Vector2 LocalToScreen(Vector2 local) const;
    // View pixels to local space; false when the widget is squashed to nothing.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Corners in view pixels: bottom left, bottom right, top right, top left.
    void GetScreenCorners(Vector2 (&corners)[4]) const;

    // The pivot in canvas units (origin at the canvas's bottom left).
    Vector2 canvasPosition() const;
    // Moves the pivot to a canvas point (changes anchoredPosition).
    void SetCanvasPosition(Vector2 position);
    // Moves the pivot to a point in view pixels.
    void SetScreenPosition(Vector2 screen);
    // The game-world point under the pivot (z 0), seen through `camera` (nullptr: Camera::main()).
    Vector3 worldPosition(const Camera* camera = nullptr) const;
    // Moves the pivot over a game-world point.
    void SetWorldPosition(Vector3 world, const Camera* camera = nullptr);

    // Lays this rect out in a parent rect (in the parent's local space), writes
    // the pivot into the Transform and returns the rect. The canvas calls it for
    // every widget it draws; the getters above do it on demand.
    const Rect& Layout(const Rect& parentRect) const;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // True on the canvas's own object, whose rect is the canvas.
    bool IsCanvasRoot() const;
    // Pivot position in the parent's space to anchoredPosition, and written through.
    void SetLocalPivot(Vector2 local);
    Affine2D ParentToScreen() const;

    mutable Vector2 anchored_{};
    mutable Vector2 written_{};  // the Transform's local x, y as last written here
    mutable bool hasWritten_ = false;
    mutable Rect rect_{};
};

// The map from an object's local space to view pixels for any object on a canvas
// (with or without a RectTransform); identity above the canvas.
Affine2D UiLocalToScreen(const Transform& t);
