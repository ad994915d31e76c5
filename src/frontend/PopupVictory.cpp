#include "frontend/PopupVictory.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
void Pulse(RectTransform* rect) {
    if (!rect) return;
    Transform& t = rect->transform();
    Tweens::Kill(t);
    t.localScale = {1, 1, 1};
    Tweens::ScaleX(t, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    Tweens::ScaleY(t, 1.1f, 0.3f).SetDelay(0.2f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
}

void Stop(RectTransform* rect) {
    if (rect) Tweens::Kill(rect->transform());
}
}  // namespace

void PopupVictory::OnEnable() {
    Pulse(Gift);
    Pulse(Face);
}

void PopupVictory::OnDisable() {
    Stop(Gift);
    Stop(Face);
}

void PopupVictory::RemapReferences(CloneMap& map) {
    map.Remap(Gift);
    map.Remap(Face);
    map.Remap(GiftButton);
}

void PopupVictory::ActiveCountDown() {
    if (GiftButton) GiftButton->interactable = false;
}

void PopupVictory::DisableCountDown() {
    if (GiftButton) GiftButton->interactable = true;
}
