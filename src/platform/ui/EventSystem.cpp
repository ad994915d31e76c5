/*
 * Turns one pointer, mouse or finger, into enter, exit, down, up, click and drag calls on UI
 * components. The answering instance's Update rebuilds the list of raycast targets, samples the
 * pointer, finds the topmost target under it and the nearest handler at or above that, then
 * updates hover first and the press after. Press and drag state lasts from Press until ClearPress,
 * and a drag cancels the pending click. Two static lists track instances: all_ holds those that
 * exist, for Forget, and live_ the enabled ones in enabling order, from which the answering one is
 * picked.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <type_traits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Debug.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"

namespace {
// The nearest live component implementing I at or above `object`, up to its canvas.
template <class I>
I* FindHandler(GameObject* object, Component*& component) {
    component = nullptr;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        bool atCanvas = false;
        for (const auto& owned : t->gameObject().components()) {
            Component* c = owned.get();
            // Noted before the enabled check, so a disabled canvas ends the climb too, but
            // handlers on the canvas's own object still get their turn.
            atCanvas = atCanvas || dynamic_cast<Canvas*>(c) != nullptr;
            if (!c->isActiveAndEnabled()) continue;
            if (I* handler = dynamic_cast<I*>(c)) {
                component = c;
                return handler;
            }
        }
        if (atCanvas) break;
    }
    return nullptr;
}

// Runs `fn` on every live handler of kind I on the anchor's object, in component
// order (an object may carry a Button and a handler of its own).
template <class I, class Fn>
void Dispatch(const Component* anchor, bool interactableOnly, Fn fn) {
    if (!anchor || !anchor->gameObject().activeInHierarchy()) return;
    const auto& components = anchor->gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        I* handler = dynamic_cast<I*>(c);
        if (!handler) continue;
        if constexpr (std::is_same_v<I, PointerHandler>) {
            if (interactableOnly && !handler->IsInteractable()) continue;
        }
        fn(*handler);
    }
}

// Whether the anchor's object takes input: active, and every canvas group above allows it.
bool TakesInput(const Component* anchor) {
    return anchor && anchor->gameObject().activeInHierarchy() && CanvasGroup::AllowsInteraction(anchor->gameObject());
}

bool Ends(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

EventSystem::EventSystem() { all_.push_back(this); }

void EventSystem::OnCloned() {
    Cloneable<EventSystem>::OnCloned();
    // Plain resets, not CancelPress or SetHover: the copied pointers lead to the source's
    // handlers, which must not get events from the copy. Joining live_ is left to OnEnable.
    ClearPress();
    pointerId_ = -1;
    pressPosition_ = lastPosition_ = Vector2{};
    hover_ = nullptr;
    hoverComponent_ = nullptr;
    targets_.clear();
    canvases_.clear();
    targetsFrame_ = -1;
    all_.push_back(this);
}

EventSystem::~EventSystem() {
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void EventSystem::OnEnable() {
    for (const EventSystem* e : live_) {
        if (&e->scene() == &scene()) {
            Debug::LogWarning("EventSystem on '{}': the scene already has one on '{}'; this one answers from now on",
                              gameObject().name, e->gameObject().name);
            break;
        }
    }
    live_.push_back(this);
}

void EventSystem::OnDisable() {
    // Both calls send closing events, so they come while the press and hover pointers are still
    // set. The frame mark is cleared below so that the next query rebuilds.
    CancelPress();
    SetHover(nullptr, nullptr, PointerEventData{});
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
    targetsFrame_ = -1;
}

EventSystem* EventSystem::NewestIn(const Scene& scene) {
    for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
        if (&(*it)->scene() == &scene) return *it;
    }
    return nullptr;
}

EventSystem* EventSystem::current() {
    // With an active scene, a system of another scene is never returned, even when the active one
    // has none.
    if (const Scene* scene = Scene::active()) return NewestIn(*scene);
    return live_.empty() ? nullptr : live_.back();
}

void EventSystem::Forget(const void* handler) {
    for (EventSystem* e : all_) {
        // Addresses are compared as the interface pointer, which may differ from the component's
        // own address, so callers must pass the handler interface. pressing_ stays set, so the
        // gesture runs on without this receiver until release.
        if (e->press_ && static_cast<const void*>(e->press_) == handler) {
            e->press_ = nullptr;
            e->pressComponent_ = nullptr;
            e->eligibleForClick_ = false;
        }
        if (e->drag_ && static_cast<const void*>(e->drag_) == handler) {
            e->drag_ = nullptr;
            e->dragComponent_ = nullptr;
            e->dragging_ = false;
        }
        if (e->hover_ && static_cast<const void*>(e->hover_) == handler) {
            e->hover_ = nullptr;
            e->hoverComponent_ = nullptr;
        }
    }
}

void EventSystem::RebuildTargets() {
    canvases_.clear();
    for (Canvas* c : Canvas::All()) {
        if (c->isActiveAndEnabled() && &c->scene() == &scene()) canvases_.push_back(c);
    }
    std::sort(canvases_.begin(), canvases_.end(),
              [](const Canvas* a, const Canvas* b) { return Canvas::DrawsBefore(*a, *b); });
    targets_.clear();
    // Canvases are added bottom first and each appends in drawing order, so the last entry of the
    // whole list is the topmost.
    for (Canvas* c : canvases_) c->CollectRaycastTargets(targets_);
    targetsFrame_ = Time::frameCount;
}

void EventSystem::EnsureTargets() {
    if (targetsFrame_ != Time::frameCount) RebuildTargets();
}

int EventSystem::Raycast(Vector2 screen) const {
    for (int i = static_cast<int>(targets_.size()) - 1; i >= 0; --i) {
        if (targets_[static_cast<std::size_t>(i)].Contains(screen)) return i;
    }
    return -1;
}

GameObject* EventSystem::HitObject(int index) const {
    return index < 0 ? nullptr : &targets_[static_cast<std::size_t>(index)].graphic->gameObject();
}

GameObject* EventSystem::RaycastAt(Vector2 screen) {
    // Rebuilt even if this frame already has a list, so changes made since then count;
    // IsPointerOverGameObject settles for the frame's existing list.
    RebuildTargets();
    return HitObject(Raycast(screen));
}

GameObject* EventSystem::pressedObject() const { return pressComponent_ ? &pressComponent_->gameObject() : nullptr; }

bool EventSystem::PointerPosition(int pointerId, Vector2& position) {
    if (pointerId < 0) {
        position = Input::mousePosition();
        return true;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (Input::GetTouch(i).fingerId == pointerId) {
            position = Input::GetTouch(i).position;
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject() {
    return IsPointerOverGameObject(Input::touchCount() > 0 ? Input::GetTouch(0).fingerId : -1);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    EventSystem* e = current();
    Vector2 position;
    if (!e || !PointerPosition(pointerId, position)) return false;
    e->EnsureTargets();
    return e->Raycast(position) >= 0;
}

EventSystem::Sample EventSystem::ReadPointer() const {
    Sample s;
    // A press stays with the finger that began it: with finger 3 held, a finger 5 that lands or
    // lifts is ignored.
    if (pressing_ && pointerId_ >= 0) {
        s.present = true;
        s.id = pointerId_;
        s.position = lastPosition_;
        s.up = s.leaving = true;  // the finger is gone unless found
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            if (t.fingerId != pointerId_) continue;
            s.position = t.position;
            s.up = s.leaving = Ends(t.phase);
            break;
        }
        return s;
    }
    // Here pressing_ means a mouse press, which is followed to its end even if touches appear
    // meanwhile.
    if (pressing_ || Input::touchCount() == 0) {
        s.present = true;
        s.id = -1;
        s.position = Input::mousePosition();
        s.down = !pressing_ && Input::GetMouseButtonDown(0);
        s.up = Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0);
        // While idle the button is up on every frame, which is no release. A press and release
        // within one frame keeps both flags, and Update then runs Press and Release in turn.
        if (!pressing_ && !s.down) s.up = false;
        return s;
    }
    const Touch& t = Input::GetTouch(0);
    s.present = true;
    s.id = t.fingerId;
    s.position = t.position;
    s.down = t.phase == TouchPhase::Began;
    s.up = s.leaving = Ends(t.phase);
    return s;
}

void EventSystem::SetHover(PointerHandler* handler, Component* component, const PointerEventData& data) {
    // Moving between two children of one button finds the same handler and sends nothing.
    // Otherwise exit goes out before enter.
    if (handler == hover_) return;
    Dispatch<PointerHandler>(hoverComponent_, false, [&](PointerHandler& h) { h.OnPointerExit(data); });
    hover_ = handler;
    hoverComponent_ = component;
    Dispatch<PointerHandler>(hoverComponent_, false, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(const Sample& s, PointerEventData& data) {
    pressing_ = true;
    pointerId_ = s.id;
    pressPosition_ = lastPosition_ = s.position;
    data.pressPosition = s.position;
    data.delta = {};
    // Press and drag receivers are looked up separately, so a button inside a draggable parent
    // takes the press while the parent waits for a drag.
    press_ = FindHandler<PointerHandler>(data.hitObject, pressComponent_);
    // A receiver blocked by a group is dropped without trying one higher up, so the press falls on
    // nothing.
    if (!TakesInput(pressComponent_)) {
        press_ = nullptr;
        pressComponent_ = nullptr;
    }
    drag_ = FindHandler<DragHandler>(data.hitObject, dragComponent_);
    if (!TakesInput(dragComponent_)) {
        drag_ = nullptr;
        dragComponent_ = nullptr;
    }
    dragging_ = false;
    eligibleForClick_ = press_ != nullptr;
    Dispatch<PointerHandler>(pressComponent_, true, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Release(PointerEventData& data) {
    Component* pressed = pressComponent_;
    Component* dragged = dragging_ ? dragComponent_ : nullptr;
    const bool click = eligibleForClick_;
    // Cleared before any callback runs: if a handler disables this system, CancelPress sees no
    // press and does not send OnPointerUp or OnEndDrag again.
    ClearPress();
    Dispatch<DragHandler>(dragged, false, [&](DragHandler& h) { h.OnEndDrag(data); });
    if (!pressed) return;
    Dispatch<PointerHandler>(pressed, false, [&](PointerHandler& h) { h.OnPointerUp(data); });
    Component* over = nullptr;
    // What counts is the object of the handler, not the graphic hit: pressing a button's icon and
    // releasing on its label is still a click.
    FindHandler<PointerHandler>(data.hitObject, over);
    // The click may deactivate or destroy things; nothing here is used after it.
    if (click && over && &over->gameObject() == &pressed->gameObject() && TakesInput(pressed)) {
        Dispatch<PointerHandler>(pressed, true, [&](PointerHandler& h) { h.OnPointerClick(data); });
    }
}

void EventSystem::ClearPress() {
    pressing_ = false;
    press_ = nullptr;
    pressComponent_ = nullptr;
    drag_ = nullptr;
    dragComponent_ = nullptr;
    dragging_ = false;
    eligibleForClick_ = false;
}

void EventSystem::CancelPress() {
    if (!pressing_) return;
    PointerEventData data;
    data.pointerId = pointerId_;
    data.position = lastPosition_;
    data.pressPosition = pressPosition_;
    Dispatch<PointerHandler>(pressComponent_, false, [&](PointerHandler& h) { h.OnPointerUp(data); });
    if (dragging_) Dispatch<DragHandler>(dragComponent_, false, [&](DragHandler& h) { h.OnEndDrag(data); });
    ClearPress();
}

void EventSystem::Update() {
    if (NewestIn(scene()) != this) return;  // another event system of this scene answers
    RebuildTargets();
    const Sample s = ReadPointer();
    PointerEventData data;
    data.pointerId = s.id;
    data.position = s.position;
    data.delta = pressing_ ? s.position - lastPosition_ : Vector2{};
    data.pressPosition = pressing_ ? pressPosition_ : s.position;
    data.hitObject = HitObject(Raycast(s.position));

    Component* hoverComponent = nullptr;
    PointerHandler* hover = FindHandler<PointerHandler>(data.hitObject, hoverComponent);
    // Hover comes before the press, so a newly hit handler gets OnPointerEnter ahead of
    // OnPointerDown.
    SetHover(hover, hoverComponent, data);

    if (s.down && !pressing_) Press(s, data);
    if (pressing_) {
        // A pressed or dragged object that went inactive is let go without a click.
        if (press_ && !pressComponent_->gameObject().activeInHierarchy()) {
            press_ = nullptr;
            pressComponent_ = nullptr;
            eligibleForClick_ = false;
        }
        if (drag_ && !dragComponent_->gameObject().activeInHierarchy()) {
            drag_ = nullptr;
            dragComponent_ = nullptr;
            dragging_ = false;
        }
        // Distance is measured from the press point, not per frame: 3 across and 4 up is 5, which
        // starts a drag if dragThreshold is 5 or less.
        if (!dragging_ && drag_ && (s.position - pressPosition_).magnitude() >= dragThreshold) {
            // The drag takes the press over: no click.
            dragging_ = true;
            eligibleForClick_ = false;
            // OnPointerUp goes out before the drag begins, so a button drops its pressed look;
            // clearing pressComponent_ keeps Release from sending it twice.
            Dispatch<PointerHandler>(pressComponent_, false, [&](PointerHandler& h) { h.OnPointerUp(data); });
            press_ = nullptr;
            pressComponent_ = nullptr;
            Dispatch<DragHandler>(dragComponent_, false, [&](DragHandler& h) { h.OnBeginDrag(data); });
            Dispatch<DragHandler>(dragComponent_, false, [&](DragHandler& h) { h.OnDrag(data); });
        } else if (dragging_ && !(data.delta == Vector2{})) {
            Dispatch<DragHandler>(dragComponent_, false, [&](DragHandler& h) { h.OnDrag(data); });
        }
        // Moves on even in frames without a drag, so the first OnDrag carries that frame's delta
        // alone, not the whole way from the press.
        lastPosition_ = s.position;
        if (s.up) Release(data);
    }
    // A lifted finger points nowhere, so hover is dropped; the mouse leaves this flag false and
    // keeps its hover.
    if (s.leaving) SetHover(nullptr, nullptr, data);
}
