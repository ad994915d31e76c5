/*
 * Pulses two pictures while the panel is enabled and ties the gift picture and its button to the
 * gift count-down. Start subscribes to the timer, whose events then still or free the gift.
 * OnEnable asks the timer afresh, because a count-down that ends while the panel is hidden frees
 * the button but starts no pulse.
 */
#include "frontend/PopupVictory.hpp"

#include "frontend/PageManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "profile/GameCountDown.hpp"

namespace {
void Pulse(RectTransform* rect) {
    if (!rect) return;
    Transform& t = rect->transform();
    Tweens::Kill(t);
    // Both axes must start from 1, or the endless swing would run between a half-grown size and
    // 1.1.
    t.localScale = {1, 1, 1};
    Tweens::ScaleX(t, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    // The y axis sets off 0.2 s after x, so the two swing out of step.
    Tweens::ScaleY(t, 1.1f, 0.3f).SetDelay(0.2f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
}

void Stop(RectTransform* rect) {
    if (!rect) return;
    Tweens::Kill(rect->transform());
    rect->transform().localScale = {1, 1, 1};
}

GameCountDown* Timer() { return PageManager::Instance ? PageManager::Instance->GiftCountDown : nullptr; }
}  // namespace

void PopupVictory::Start() {
    GameCountDown* timer = Timer();
    // Setting wired_ keeps a second call from subscribing the handlers twice.
    if (!timer || wired_) return;
    wired_ = true;
    // The timer and the result popup live as long as the scene.
    timer->OnStart += [this] { ActiveCountDown(); };
    timer->OnCountdownComplete += [this] { DisableCountDown(); };
    timer->OnRestoreTimeComplete += [this](int ended) {
        if (ended > 0) DisableCountDown();
    };
}

void PopupVictory::OnEnable() {
    Pulse(Face);
    if (GiftFree()) {
        Pulse(Gift);
    } else {
        Stop(Gift);
    }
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

bool PopupVictory::GiftFree() const {
    const GameCountDown* timer = Timer();
    // Without a timer nothing holds the gift back, so it counts as free.
    return !timer || timer->Done();
}

void PopupVictory::ActiveCountDown() {
    if (GiftButton) GiftButton->interactable = false;
    Stop(Gift);
}

void PopupVictory::DisableCountDown() {
    if (GiftButton) GiftButton->interactable = true;
    if (gameObject().activeInHierarchy()) Pulse(Gift);
}
