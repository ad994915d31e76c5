/*
 * Scrolls by steering one number, the content's bottom edge in the viewport's local space. Measure
 * reads it, and dragging, LateUpdate and SetVerticalNormalizedPosition work out where it should be
 * and pass the difference to MoveContent. OnBeginDrag records the start values that OnDrag builds
 * on. LateUpdate moves released content, but during a drag only measures its speed, so that
 * inertia has something to carry on with. The static list of instances lets ForgetRect reach the
 * views that point at a rect.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDraw.hpp"

namespace {
// A critically damped spring from `current` toward `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never past the target
        out = target;
        speed = 0;
    }
    return out;
}

// How far a drag `over` units past an end shows: less and less the farther it goes.
float Rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: in a view of 100, a drag 100 past the end
    // shows as (1 - 1/1.55) * 100, about 35.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

// The defaulted copy constructor does not add to the list, so OnCloned has to register copies
// itself.
ScrollRect::ScrollRect() { all_.push_back(this); }

void ScrollRect::OnCloned() {
    Cloneable<ScrollRect>::OnCloned();
    dragging_ = false;
    velocity_ = 0;
    dragStartContent_ = 0;
    dragStartPointer_ = 0;
    previous_ = 0;
    hasPrevious_ = false;
    all_.push_back(this);
}

ScrollRect::~ScrollRect() { std::erase(all_, this); }

void ScrollRect::ForgetRect(const RectTransform* rect) {
    for (ScrollRect* s : all_) {
        if (s->content == rect) s->content = nullptr;
        if (s->viewport == rect) s->viewport = nullptr;
    }
}

RectTransform* ScrollRect::View() const { return viewport ? viewport : gameObject().GetComponent<RectTransform>(); }

bool ScrollRect::Measure(Extents& e) const {
    RectTransform* view = View();
    if (!content || !view) return false;
    Affine2D toView;
    // A viewport squashed to nothing has no inverse, so there is no space to measure in and
    // callers must leave the content alone.
    if (!UiMath::Invert(view->localToScreen(), toView)) return false;
    const Rect vr = view->rect();
    const Rect box = UiMath::Bounds(toView * content->localToScreen(), content->rect());
    e.viewMin = vr.yMin();
    e.viewMax = vr.yMax();
    e.contentMin = box.yMin();
    e.contentHeight = box.height;
    return true;
}

void ScrollRect::Limits(const Extents& e, float& low, float& high) {
    // Resting places of the content's bottom: its top at the view's top ... its bottom at the view's bottom.
    low = e.viewMax - e.contentHeight;
    // With a view from 0 to 100, content 300 high may rest from -200 to 0. Content 60 high gives
    // low 40, and the max lifts high to 40 too, pinning it to the top. It also keeps low <= high,
    // which std::clamp requires.
    high = std::max(low, e.viewMin);
}

void ScrollRect::MoveContent(float dy) {
    if (dy == 0 || !content) return;
    RectTransform* view = View();
    const Transform* parent = content->transform().parent();
    Affine2D fromScreen;
    if (!view || !parent || !UiMath::Invert(UiLocalToScreen(*parent), fromScreen)) return;
    // The viewport's vertical step, seen in the content parent's space.
    const Affine2D m = fromScreen * view->localToScreen();
    // Only the matrix's linear part is applied to the step (0, dy). The translation belongs to
    // points, and adding it would make the content jump.
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2{m.c * dy, m.d * dy});
}

float ScrollRect::verticalNormalizedPosition() const {
    Extents e;
    if (!Measure(e)) return 0;
    const float room = e.contentHeight - (e.viewMax - e.viewMin);
    if (room <= 0) return e.viewMin > e.contentMin ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content 300 high, room is 200. A content bottom at -50 gives
    // 50 / 200 = 0.25.
    return (e.viewMin - e.contentMin) / room;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Extents e;
    if (!Measure(e)) {
        Debug::LogWarning("ScrollRect '{}': no content or viewport to scroll", gameObject().name);
        return;
    }
    const float room = e.contentHeight - (e.viewMax - e.viewMin);
    if (room <= 0) return;
    // The getter's formula solved for the content's bottom: value 0.25 with room 200 and viewMin 0
    // asks for -50, and the current bottom is subtracted to get the step.
    MoveContent(e.viewMin - value * room - e.contentMin);
    velocity_ = 0;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    Extents e;
    RectTransform* view = View();
    Vector2 local;
    // Measure succeeds only with a view, so `view` is not null once the second test runs. The
    // start is taken at pressPosition, so the first OnDrag also counts the distance between press
    // and current pointer.
    if (!Measure(e) || !view->ScreenToLocal(data.pressPosition, local)) return;
    dragging_ = true;
    velocity_ = 0;
    dragStartContent_ = e.contentMin;
    dragStartPointer_ = local.y;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    Extents e;
    Vector2 local;
    if (!Measure(e) || !View()->ScreenToLocal(data.position, local)) return;
    // The target is worked out from the drag's start, not from the last step, so rounding does not
    // pile up and Rubber gets the full raw distance past the end.
    float target = dragStartContent_ + (local.y - dragStartPointer_);
    float low = 0, high = 0;
    Limits(e, low, high);
    const float inside = std::clamp(target, low, high);
    if (movementType == MovementType::Clamped) {
        target = inside;
    } else if (movementType == MovementType::Elastic && target != inside) {
        target = inside + Rubber(target - inside, e.viewMax - e.viewMin);
    }
    MoveContent(target - e.contentMin);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    Extents e;
    if (!Measure(e)) return;
    const float dt = Time::unscaledDeltaTime;
    float position = e.contentMin;
    if (!dragging_ && dt > 0) {
        float low = 0, high = 0;
        Limits(e, low, high);
        const float inside = std::clamp(position, low, high);
        float next = position;
        // Outside the limits the spring takes over from inertia. It starts from the same
        // velocity_, so a fling past the end slows and turns back without a jump in speed.
        if (movementType == MovementType::Elastic && inside != position) {
            next = SmoothDamp(position, inside, velocity_, elasticity, dt);
            if (std::fabs(next - inside) < 0.01f) {
                next = inside;
                velocity_ = 0;
            }
        } else if (inertia && velocity_ != 0) {
            // The power makes the slowdown independent of frame rate: at 0.135, two half-second
            // frames each multiply by about 0.367, which together is 0.135.
            velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::fabs(velocity_) < 1) velocity_ = 0;
            next = position + velocity_ * dt;
        } else {
            velocity_ = 0;
        }
        if (movementType == MovementType::Clamped) {
            const float held = std::clamp(next, low, high);
            if (held != next) velocity_ = 0;
            next = held;
        }
        if (next != position) {
            MoveContent(next - position);
            position = next;
        }
    }
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        // The speed is blended over several frames so that one uneven frame does not decide the
        // fling: a frame of 0.02 s moves it 20% toward the measured speed, one of 0.1 s or more
        // all the way.
        const float measured = (position - previous_) / dt;
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
    }
    // Comparing with the last frame also catches moves made by OnDrag or the setter in between.
    // State is stored before the listeners run, so a move made by a listener is reported next
    // frame.
    const bool moved = hasPrevious_ && position != previous_;
    previous_ = position;
    hasPrevious_ = true;
    if (moved) onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = 0;
    // Without this, a shift made while disabled would count as movement on the first frame back.
    hasPrevious_ = false;
}

void ScrollRect::RemapReferences(CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}
