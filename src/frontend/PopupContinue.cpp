#include "frontend/PopupContinue.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/tasks/TaskScheduler.hpp"

void PopupContinue::Awake() {
    PageBase::Awake();
    ins = this;
}

void PopupContinue::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void PopupContinue::Show(std::function<void()> onVideoComplete, std::function<void()> onCancelClick) {
    OnVideoComplete = std::move(onVideoComplete);
    OnVideoCancel = std::move(onCancelClick);
    ShowPage();
    StopAllCoroutines();
    StartCoroutine(Lapse());
}

Task PopupContinue::Lapse() {
    // The game waits at time scale 0 while the offer is open: count real time.
    co_await WaitForSecondsRealtime(OfferSeconds);
    gameObject().SetActive(false);
    if (auto cancel = OnVideoCancel) cancel();
}
