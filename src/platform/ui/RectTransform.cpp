/*
 * Places UI rects relative to their parents and converts between local, canvas, screen and world
 * positions. Reading a rect lays it out again, parents first, and writes the resulting position
 * into the Transform. Layout also takes in positions written to the Transform from outside, so the
 * position setters run it once before changing anchored_ and once after. Those setters go through
 * SetLocalPivot or SetAnchoredPosition, which do nothing on a canvas root.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UiDraw.hpp"

// Multiplies local matrices from the root down. A canvas ends the climb, as its root matrix stands
// in for everything above it; without one, the topmost Transform counts from the identity.
Affine2D UiLocalToScreen(const Transform& t) {
    const GameObject& o = t.gameObject();
    if (const Canvas* c = o.GetComponent<Canvas>()) return c->rootMatrix();
    if (const RectTransform* r = o.GetComponent<RectTransform>()) r->rect();  // brings localPosition up to date
    const Affine2D parent = t.parent() ? UiLocalToScreen(*t.parent()) : Affine2D{};
    return parent * UiMath::Local(t.localPosition, t.localEulerAngles.z, t.localScale);
}

RectTransform::~RectTransform() { ScrollRect::ForgetRect(this); }

bool RectTransform::IsCanvasRoot() const { return gameObject().GetComponent<Canvas>() != nullptr; }

Rect RectTransform::ParentRect() const {
    // Plain Transforms in between are skipped. With no rect above, the result is empty and the
    // anchors add nothing to the size.
    for (const Transform* p = transform().parent(); p; p = p->parent()) {
        const GameObject& o = p->gameObject();
        if (const Canvas* c = o.GetComponent<Canvas>()) return c->rootRect();
        if (const RectTransform* r = o.GetComponent<RectTransform>()) return r->rect();
    }
    return {};
}

// The parent point that anchored_ counts from: with a parent starting at x -100 and 200 wide,
// anchors 0 and 1 and pivot 0.25, it is -50.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
            pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

// The pivot is the rect's local origin, so size 100x40 with a centred pivot starts at (-50, -20).
// Comparing with written_ finds outside moves: ref 100 and anchored 20 write 120, and if a tween
// then sets 150, anchored becomes 50. When only the parent changes, the position still equals
// written_, so the offset is kept and the rect follows its anchor.
const Rect& RectTransform::Layout(const Rect& pr) const {
    const Vector2 size{(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
                       (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    rect_ = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vector2 ref = AnchorReference(pr);
    Vector3& local = transform().localPosition;
    // Someone moved the Transform since the last layout: that is the new place.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) anchored_ = Vector2{local.x, local.y} - ref;
    local.x = ref.x + anchored_.x;
    local.y = ref.y + anchored_.y;
    written_ = {local.x, local.y};
    hasWritten_ = true;
    return rect_;
}

Rect RectTransform::rect() const {
    if (IsCanvasRoot()) return gameObject().GetComponent<Canvas>()->rootRect();
    Layout(ParentRect());
    return rect_;
}

Vector2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

Vector2 RectTransform::anchoredPosition() const {
    if (!IsCanvasRoot()) Layout(ParentRect());
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (IsCanvasRoot()) return;
    const Rect pr = ParentRect();
    // Takes in a pending outside move first; otherwise the second Layout would find it and
    // overwrite the position set here.
    Layout(pr);
    anchored_ = position;
    Layout(pr);
}

void RectTransform::SetLocalPivot(Vector2 local) {
    if (IsCanvasRoot()) return;
    const Rect pr = ParentRect();
    Layout(pr);
    anchored_ = local - AnchorReference(pr);
    Layout(pr);
}

void RectTransform::SetSize(Vector2 size) {
    const Rect pr = IsCanvasRoot() ? Rect{} : ParentRect();
    // Inverts the size sum in Layout: 150 wide in a parent 200 wide with anchors 0 and 1 stores
    // -50.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * pr.width, size.y - (anchorMax.y - anchorMin.y) * pr.height};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // With left 10, right 30, pivot 0.5 and a parent 200 wide, the width is 160 and the offset 10
    // - 20 = -10, which puts the left edge 10 inside the parent.
    SetAnchoredPosition({left - pivot.x * (left + right), bottom - pivot.y * (bottom + top)});
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

Affine2D RectTransform::localToScreen() const { return UiLocalToScreen(transform()); }

Affine2D RectTransform::ParentToScreen() const {
    const Transform* p = transform().parent();
    return p ? UiLocalToScreen(*p) : Affine2D{};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const { return localToScreen().Apply(local); }

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Affine2D inverse;
    if (!UiMath::Invert(localToScreen(), inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Tested in local space, so a turned rect is matched by its own shape, not by the box around
    // it.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::GetScreenCorners(Vector2 (&corners)[4]) const {
    const Affine2D m = localToScreen();
    const Rect r = rect();
    corners[0] = m.Apply({r.xMin(), r.yMin()});
    corners[1] = m.Apply({r.xMax(), r.yMin()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMin(), r.yMax()});
}

Vector2 RectTransform::canvasPosition() const {
    const Vector2 screen = LocalToScreen({0, 0});
    const Canvas* c = canvas();
    return c ? c->ScreenToCanvas(screen) : screen;
}

void RectTransform::SetScreenPosition(Vector2 screen) {
    Affine2D inverse;
    // The pivot's position is relative to the parent, so the point goes through the parent's
    // inverse, not this rect's own.
    if (!UiMath::Invert(ParentToScreen(), inverse)) {
        Debug::LogWarning("RectTransform '{}': its parent is scaled to nothing; the position is not changed",
                          gameObject().name);
        return;
    }
    SetLocalPivot(inverse.Apply(screen));
}

void RectTransform::SetCanvasPosition(Vector2 position) {
    const Canvas* c = canvas();
    SetScreenPosition(c ? c->CanvasToScreen(position) : position);
}

Vector3 RectTransform::worldPosition(const Camera* camera) const {
    if (!camera) camera = Camera::main();
    const Vector2 screen = LocalToScreen({0, 0});
    // Without a camera, view pixels are returned as world units.
    if (!camera) return {screen.x, screen.y, 0};
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    return w;
}

void RectTransform::SetWorldPosition(Vector3 world, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) {
        Debug::LogWarning("RectTransform '{}': no camera to place it over a world point", gameObject().name);
        return;
    }
    const Vector3 s = camera->WorldToScreenPoint(world);
    SetScreenPosition({s.x, s.y});
}
