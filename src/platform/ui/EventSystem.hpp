#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PointerEvents.hpp"

class Scene;

// Routes the pointer to the UI. One per scene (the one enabled last answers).
// Each tick it reads Input -- the first touch while any finger is down, else
// the mouse's first button -- and raycasts the canvases of its scene, topmost
// first (the reverse of drawing order). A raycast target is a live Graphic
// with raycastTarget under a live canvas, inside every RectMask above it, and
// not under a canvas group that lets rays through (blocksRaycasts off); the
// first one containing the pointer is hit, whether or not its widgets are
// interactable, so nothing behind it is reached.
//
// From the hit object upwards, the nearest object with live PointerHandlers
// gets enter, exit, down, up and click (see PointerHandler); the nearest one
// with DragHandlers gets the drag once a press has moved dragThreshold pixels,
// which ends the press (no click). Objects under a canvas group that is not
// interactable receive no press, click or drag; handlers that are not
// interactable themselves receive no down or click.
//
// Game code asks IsPointerOverGameObject() before treating a touch as play input.
class EventSystem : public Cloneable<EventSystem> {
public:
    // View pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    EventSystem();
    EventSystem(const EventSystem&) = default;
    ~EventSystem() override;

    // The live event system of the active scene, or nullptr.
    static EventSystem* current();
    // Whether the current pointer (the first touch, else the mouse) is over a raycast target.
    static bool IsPointerOverGameObject();
    // The same for one pointer: -1 the mouse, else the touch with this finger id (none: false).
    static bool IsPointerOverGameObject(int pointerId);

    // The object of the topmost raycast target at a view point (laid out now), or nullptr.
    GameObject* RaycastAt(Vector2 screen);
    // The object of the handler being pressed, or nullptr.
    GameObject* pressedObject() const;
    bool isDragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A copy starts with no pointer state.
    void OnCloned() override;

    // Drops every reference to a handler that is going away (PointerHandler and DragHandler call it).
    static void Forget(const void* handler);

private:
    static EventSystem* NewestIn(const Scene& scene);
    struct Sample {
        bool present = false;
        int id = -1;
        Vector2 position;
        bool down = false, up = false;
        bool leaving = false;  // a touch that ends: it no longer hovers
    };
    Sample ReadPointer() const;
    static bool PointerPosition(int pointerId, Vector2& position);
    // Lays out the canvases of this scene and lists their raycast targets.
    void RebuildTargets();
    void EnsureTargets();
    // Index of the topmost target containing the point, or -1.
    int Raycast(Vector2 screen) const;
    GameObject* HitObject(int index) const;
    void SetHover(PointerHandler* handler, Component* component, const PointerEventData& data);
    void Press(const Sample& s, PointerEventData& data);
    void Release(PointerEventData& data);
    void CancelPress();
    // Forgets the press and drag in progress (no reactions).
    void ClearPress();

    std::vector<RaycastTarget> targets_;
    std::vector<Canvas*> canvases_;
    std::int64_t targetsFrame_ = -1;

    bool pressing_ = false;
    int pointerId_ = -1;
    Vector2 pressPosition_, lastPosition_;
    PointerHandler* press_ = nullptr;
    Component* pressComponent_ = nullptr;
    DragHandler* drag_ = nullptr;
    Component* dragComponent_ = nullptr;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    PointerHandler* hover_ = nullptr;
    Component* hoverComponent_ = nullptr;

    inline static std::vector<EventSystem*> all_;
    inline static std::vector<EventSystem*> live_;
};
