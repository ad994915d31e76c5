/*
 * Lays out a canvas's tree and either draws it or gathers what the pointer can hit. Render and
 * CollectRaycastTargets start the same recursive walk, told apart by whether graphics is set, so
 * pictures and hit areas come from one layout. On the way down each node turns its parent's state
 * into its own matrix, rect, opacity, input flags and clip, uses them for its graphics and passes
 * them on. Other methods derive the view scale and convert points with it.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDraw.hpp"

// The clip is compared in view pixels but the rect in the graphic's own space, so a rotated widget
// is hit by its true outline rather than its bounding box.
bool RaycastTarget::Contains(Vector2 screen) const {
    if (clipped && !clip.Contains(screen)) return false;
    return rect.Contains(toLocal.Apply(screen));
}

namespace {
// What a node hands down to its children.
struct NodeState {
    Affine2D toScreen;
    Rect rect;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

// One pass over a canvas's tree: drawing (graphics set) or collecting raycast targets.
struct TreeWalk {
    Canvas* canvas = nullptr;
    Graphics* graphics = nullptr;
    std::vector<RaycastTarget>* targets = nullptr;
    DrawKey key;
    float canvasScale = 1;

    void Visit(GameObject& object, const NodeState& parent, bool root) {
        const bool drawing = graphics != nullptr;
        NodeState s = parent;
        const RectTransform* rect = nullptr;
        bool mask = false;
        for (const auto& owned : object.components()) {
            Component* c = owned.get();
            if (!root) {
                if (auto* nested = dynamic_cast<Canvas*>(c)) {
                    // A live nested canvas ends the visit here, before anything is drawn or
                    // collected; a disabled one is passed over and its widgets join this tree.
                    if (nested->isActiveAndEnabled()) return;  // draws itself, in its own order
                    continue;
                }
            }
            // Taken before the enabled check, so a rect counts whatever its enabled state.
            if (auto* r = dynamic_cast<RectTransform*>(c)) {
                rect = r;
                continue;
            }
            if (!c->isActiveAndEnabled()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                const float a = std::clamp(g->alpha, 0.0f, 1.0f);
                // A group at 0.5 below one at 0.5 leaves 0.25; with ignoreParentGroups it starts
                // over at 0.5 and also drops the input flags from above.
                if (g->ignoreParentGroups) {
                    s.alpha = a;
                    s.interactable = g->interactable;
                    s.blocksRaycasts = g->blocksRaycasts;
                } else {
                    s.alpha *= a;
                    s.interactable = s.interactable && g->interactable;
                    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
                }
            } else if (dynamic_cast<RectMask*>(c)) {
                mask = true;
            }
        }

        Transform& t = object.transform();
        if (root) {
            s.toScreen = canvas->rootMatrix();
            s.rect = canvas->rootRect();
        } else {
            if (rect) s.rect = rect->Layout(parent.rect);
            Vector2 scale{t.localScale.x, t.localScale.y};
            // Buttons get a second loop because their look depends on s.interactable after every
            // group on the object was read, whatever the component order. It runs only while
            // drawing, so a button shrunk by its press keeps its full hit area.
            if (drawing) {
                for (const auto& owned : object.components()) {
                    auto* b = dynamic_cast<Button*>(owned.get());
                    if (!b || !b->isActiveAndEnabled()) continue;
                    b->RefreshLook(s.interactable);
                    scale *= b->drawScale();
                }
            }
            s.toScreen =
                parent.toScreen * UiMath::Local({t.localPosition.x, t.localPosition.y}, t.localEulerAngles.z, scale);
        }
        if (mask) {
            // The clip is the upright box around the mask in view pixels, cut down by the clip
            // from above. It is set before the object's own graphics are handled, so the mask
            // clips them as well.
            const Rect box = UiMath::Bounds(s.toScreen, s.rect);
            s.clip = s.clipped ? UiMath::Intersect(s.clip, box) : box;
            s.clipped = true;
        }
        // Applies to drawing alone: a fully faded tree is still walked for raycast targets, so it
        // can catch the pointer until blocksRaycasts is turned off.
        if (drawing && s.alpha <= 0) return;  // nothing below can show

        for (const auto& owned : object.components()) {
            auto* g = dynamic_cast<Graphic*>(owned.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (drawing) {
                UiDrawContext context;
                context.graphics = graphics;
                context.key = key;
                context.toScreen = s.toScreen;
                context.rect = s.rect;
                context.groupAlpha = s.alpha;
                context.canvasScale = canvasScale;
                context.clipped = s.clipped;
                context.clip = s.clip;
                g->Draw(context);
            } else if (g->raycastTarget && s.blocksRaycasts) {
                RaycastTarget target;
                if (!UiMath::Invert(s.toScreen, target.toLocal)) continue;  // squashed to nothing
                target.graphic = g;
                target.rect = s.rect;
                target.clipped = s.clipped;
                target.clip = s.clip;
                targets->push_back(target);
            }
        }
        // Children follow the object's own graphics, so in both passes later entries lie on top.
        for (Transform* child : t.children()) {
            GameObject& o = child->gameObject();
            if (o.activeSelf()) Visit(o, s, false);
        }
    }
};
}  // namespace

Canvas::Canvas() : serial_(nextSerial_++) {
    sortingLayerID = SortingLayer::UI;
    all_.push_back(this);
}

void Canvas::OnCloned() {
    Cloneable<Canvas, Drawable>::OnCloned();
    // A copied serial would tie with the source in DrawsBefore.
    serial_ = nextSerial_++;
    all_.push_back(this);
}

Canvas::~Canvas() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

// Blending logarithms makes opposite ratios cancel: twice the reference width at half its height
// gives exp(0.5 ln 2 - 0.5 ln 2) = 1 with m = 0.5, where a plain average would give 1.25. Sizes
// that are not positive give 1, which keeps the logarithms here and the divisions in callers
// valid.
float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0) return 1;
    const float byWidth = static_cast<float>(Screen::width) / referenceResolution.x;
    const float byHeight = static_cast<float>(Screen::height) / referenceResolution.y;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp(std::log(byWidth) * (1 - m) + std::log(byHeight) * m);
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

Rect Canvas::rootRect() const {
    const Vector2 s = size();
    return {0, 0, s.x, s.y};
}

Affine2D Canvas::rootMatrix() const {
    const float s = scaleFactor();
    return {s, 0, 0, s, 0, 0};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }

Vector2 Canvas::WorldToCanvas(Vector3 world, const Camera* camera) const {
    if (!camera) camera = Camera::main();
    // Without a camera, the world point is taken as view pixels.
    const Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return ScreenToCanvas({s.x, s.y});
}

Vector3 Canvas::CanvasToWorld(Vector2 canvas, const Camera* camera) const {
    if (!camera) camera = Camera::main();
    const Vector2 s = CanvasToScreen(canvas);
    if (!camera) return {s.x, s.y, 0};
    Vector3 w = camera->ScreenToWorldPoint({s.x, s.y, 0});
    w.z = 0;
    return w;
}

DrawKey Canvas::drawKey() const { return DrawKey{RenderPass::Screen, sortingLayerID, sortingOrder, 0}; }

bool Canvas::DrawsBefore(const Canvas& a, const Canvas& b) {
    if (a.sortingLayerID != b.sortingLayerID) return a.sortingLayerID < b.sortingLayerID;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Serials differ between canvases, so no two tie and sorting gives the same order every time.
    return a.serial_ < b.serial_;
}

void Canvas::SyncTransform() {
    Transform& t = transform();
    const float s = scaleFactor();
    t.localPosition.x = 0;
    t.localPosition.y = 0;
    t.localEulerAngles = {};
    t.localScale = {s, s, 1};
}

void Canvas::OnEnable() { SyncTransform(); }
void Canvas::LateUpdate() { SyncTransform(); }

void Canvas::Render(Graphics& graphics) {
    SyncTransform();
    TreeWalk walk;
    walk.canvas = this;
    walk.graphics = &graphics;
    walk.key = drawKey();
    walk.canvasScale = scaleFactor();
    walk.Visit(gameObject(), NodeState{}, true);
}

void Canvas::CollectRaycastTargets(std::vector<RaycastTarget>& out) {
    SyncTransform();
    TreeWalk walk;
    walk.canvas = this;
    walk.targets = &out;
    walk.canvasScale = scaleFactor();
    walk.Visit(gameObject(), NodeState{}, true);
}
