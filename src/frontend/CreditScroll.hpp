#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"
#include "platform/ui/PointerEvents.hpp"

class RectTransform;

// The credits text block, scrolling up in an endless loop. A pointer over it
// stops the scroll; pressed, the block follows the pointer's vertical movement
// (never below its lowest place); leaving it resumes the scroll. Real time, so
// it runs on a paused game too.
class CreditScroll : public Cloneable<CreditScroll>, public PointerHandler {
public:
    bool AutoMove = true;
    RectTransform* Rect = nullptr;
    float Speed = 10;  // canvas units per second
    Vector2 LastPointer;
    float LastDeltaY = 0;

    void OnEnable() override;
    void Update() override;
    void RemapReferences(CloneMap& map) override;

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
};
