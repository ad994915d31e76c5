/*
 * Turns each scroll change into offsets for two layers, leaving their x alone.
 */
#include "frontend/ArcadeMapBackgroundScroll.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

void ArcadeMapBackgroundScroll::Awake() {
    if (!ScrollRect || subscribed_) return;
    subscribed_ = true;
    ScrollRect->onValueChanged.AddListener([this](float v) { OnScroll(v); });
}

void ArcadeMapBackgroundScroll::Start() {
    if (ScrollRect) OnScroll(ScrollRect->verticalNormalizedPosition());
}

void ArcadeMapBackgroundScroll::RemapReferences(CloneMap& map) {
    map.Remap(Rect);
    map.Remap(ParticlePosScroll);
    map.Remap(ScrollRect);
    // Cleared so that a clone's Awake subscribes to its own scroll view.
    subscribed_ = false;
}

void ArcadeMapBackgroundScroll::OnScroll(float v) {
    if (Retio <= 0) return;
    // With Retio 1/1280, v = 1 gives 0, and v = 0 gives 1280 for the backdrop and 2560 for the
    // particles.
    const float y = (1 - v) / Retio;
    if (Rect) Rect->SetAnchoredPosition({Rect->anchoredPosition().x, y});
    if (ParticlePosScroll) ParticlePosScroll->SetAnchoredPosition({ParticlePosScroll->anchoredPosition().x, 2 * y});
}
