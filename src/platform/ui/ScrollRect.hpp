#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/UiEvent.hpp"

class RectTransform;

// A vertical scroll view: the content rect slides up and down inside the
// viewport rect, following drags. Released, it keeps its speed and slows down
// (inertia: the speed is multiplied by decelerationRate every second and stops
// below 1 unit per second). At the ends it is held exactly (Clamped), pulled
// back like a spring (Elastic, over about `elasticity` seconds; a drag past an
// end stretches less and less), or let go (Unrestricted). It runs on real time,
// so it scrolls while the game is paused. Content shorter than the viewport
// rests at its top.
//
// The content should be a child of the viewport (usually a RectMask, so the
// content outside it is neither drawn nor clicked). Distances are in the
// viewport's units.
class ScrollRect : public Cloneable<ScrollRect>, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    // nullptr: this object's own RectTransform.
    RectTransform* viewport = nullptr;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Runs with verticalNormalizedPosition() whenever the content has moved.
    UiEvent<float> onValueChanged;

    ScrollRect();
    ScrollRect(const ScrollRect&) = default;
    ~ScrollRect() override;

    // 0 with the content's bottom at the viewport's bottom, 1 with its top at the viewport's top.
    float verticalNormalizedPosition() const;
    // Moves the content there (values outside 0 to 1 go past the ends) and stops its motion.
    void SetVerticalNormalizedPosition(float value);
    // Speed of the content in viewport units per second (positive: moving up).
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;
    // A copy keeps the settings and listeners, not the motion.
    void OnCloned() override;
    void RemapReferences(CloneMap& map) override;
    // Clears every scroll view's reference to a rect that is going away.
    static void ForgetRect(const RectTransform* rect);

private:
    // Vertical extents in the viewport's local space; false without content.
    struct Extents {
        float viewMin = 0, viewMax = 0, contentMin = 0, contentHeight = 0;
    };
    bool Measure(Extents& e) const;
    RectTransform* View() const;
    // The lowest and highest bottom edge the content may rest at.
    static void Limits(const Extents& e, float& low, float& high);
    // Moves the content by `dy` viewport units.
    void MoveContent(float dy);

    bool dragging_ = false;
    float velocity_ = 0;
    float dragStartContent_ = 0;
    float dragStartPointer_ = 0;
    float previous_ = 0;
    bool hasPrevious_ = false;
    inline static std::vector<ScrollRect*> all_;
};
