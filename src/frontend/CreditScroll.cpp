/*
 * Moves the credits block each frame, by Speed while AutoMove is on and by the pointer's drag
 * while it is off. Entering and leaving the block switch between the two, and both share the wrap
 * from the top back to the bottom.
 */
#include "frontend/CreditScroll.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
bool PointerHeld() { return Input::touchCount() > 0 || Input::GetMouseButton(0); }
Vector2 PointerPosition() { return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition(); }
}  // namespace

void CreditScroll::OnEnable() {
    AutoMove = true;
    // Each enabling starts 0.8 of the height below the anchor: a block 1000 high begins at -800,
    // though later loops begin at -1000.
    if (Rect) Rect->SetAnchoredPosition({Rect->anchoredPosition().x, -0.8f * Rect->size().y});
}

void CreditScroll::RemapReferences(CloneMap& map) { map.Remap(Rect); }

void CreditScroll::Update() {
    if (!Rect) return;
    const float height = Rect->size().y;
    Vector2 p = Rect->anchoredPosition();
    if (AutoMove) {
        p.y += Speed * Time::unscaledDeltaTime;
    } else {
        const Vector2 pointer = PointerPosition();
        Canvas* canvas = Rect->canvas();
        const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        // Pointer positions are in screen pixels, the block's in canvas units: at a scale factor
        // of 2, a 30 pixel drag moves it 15. LastPointer is updated even when nothing is pressed,
        // so a new press causes no jump.
        LastDeltaY = PointerHeld() ? (pointer.y - LastPointer.y) / scale : 0;
        LastPointer = pointer;
        p.y += LastDeltaY;
        if (p.y < -height) p.y = -height;
    }
    if (p.y > height) p.y = -height;
    Rect->SetAnchoredPosition(p);
}

void CreditScroll::OnPointerEnter(const PointerEventData& data) {
    AutoMove = false;
    LastPointer = data.position;
}

void CreditScroll::OnPointerExit(const PointerEventData& /*data*/) { AutoMove = true; }
