/*
 * Handles the touches on one arcade map node: a press pulses it through a coroutine, while a click
 * only hands the node to its map.
 */
#include "frontend/LevelItemUI.hpp"

#include "frontend/ArcadeMapPage.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void LevelItemUI::OnPointerDown(const PointerEventData&) { Pulse(); }

void LevelItemUI::OnPointerClick(const PointerEventData&) {
    if (Map) Map->OnLevelItemClick(*this);
}

void LevelItemUI::RemapReferences(CloneMap& map) {
    map.Remap(Rect);
    map.Remap(Img);
    map.Remap(TxtLevel);
    map.Remap(Map);
}

void LevelItemUI::Pulse() {
    if (!isActiveAndEnabled()) return;
    // A repeated press drops the old coroutine, which could otherwise start its shrink while the
    // new one is still growing the node.
    if (IsRunning(pulse_)) StopCoroutine(pulse_);
    pulse_ = StartCoroutine(PulseTask());
}

Task LevelItemUI::PulseTask() {
    // A press during the grow-in finishes it first, so the pulse starts from full size.
    Tweens::Kill(transform(), true);
    co_await Tweens::Scale(transform(), kPulseScale, kPulseTime).SetUnscaledTime();
    co_await Tweens::Scale(transform(), 1.0f, kPulseTime).SetUnscaledTime();
}
