#pragma once

#include "platform/math/Vector.hpp"

class GameObject;

// What the event system tells a widget about the pointer. Positions are view
// pixels (origin bottom left, y up), like Input.
struct PointerEventData {
    // -1 for the mouse, else the finger id of the touch.
    int pointerId = -1;
    Vector2 position;
    // Movement since the previous tick.
    Vector2 delta;
    // Where the press began.
    Vector2 pressPosition;
    // The object whose raycast target is under the pointer now (nullptr: none).
    GameObject* hitObject = nullptr;
};

// A component that reacts to presses and clicks (Button, or a game
// component that pulses an item on touch down). The event system finds the
// nearest object at or above the topmost raycast target under the pointer that
// has a live handler, and sends each event to every live handler on it (in
// component order) -- down and click only to those that are IsInteractable(),
// and nothing at all while a canvas group above does not allow interaction.
// A click is a press and a release over the same object without a drag in between.
class PointerHandler {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
    // Tells the event systems to forget this handler.
    virtual ~PointerHandler();

    virtual bool IsInteractable() const { return true; }
    // The pointer came over / left this handler.
    virtual void OnPointerEnter(const PointerEventData& /*data*/) {}
    virtual void OnPointerExit(const PointerEventData& /*data*/) {}
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    // The press ended (released anywhere, or taken over by a drag).
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

// A component that follows drags (ScrollRect). A drag begins once a press has
// moved farther than the event system's drag threshold; it goes to the live
// drag handlers of the nearest object at or above the pressed raycast target
// that has one.
class DragHandler {
public:
    DragHandler() = default;
    DragHandler(const DragHandler&) = default;
    DragHandler& operator=(const DragHandler&) = default;
    virtual ~DragHandler();

    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};
