#include "frontend/ButtonGift.hpp"

#include "frontend/PageManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameCountDown.hpp"

void ButtonGift::RemapReferences(CloneMap& map) {
    map.Remap(btn);
    map.Remap(TxtTime);
    map.Remap(FreeMark);
    map.Remap(WaitMark);
}

void ButtonGift::SetFree(bool free) {
    if (btn) btn->interactable = free;
    if (free && TxtTime) TxtTime->text.clear();
    if (FreeMark) FreeMark->SetActive(free);
    if (WaitMark) WaitMark->SetActive(!free);
}

void ButtonGift::Start() {
    if (TxtTime) TxtTime->text.clear();
    if (wired_) return;
    wired_ = true;
    if (btn && OpensGiftPage) btn->onClick.AddListener([this] { PageManager::OnButtonGiftClick(this); });
    GameCountDown* timer = PageManager::Instance ? PageManager::Instance->GiftCountDown : nullptr;
    if (!timer) return;
    // The timer and its buttons are built together and live as long as each other.
    timer->OnTick += [this](const std::string& text) {
        if (TxtTime) TxtTime->text = text;
    };
    timer->OnStart += [this] { SetFree(false); };
    timer->OnCountdownComplete += [this] { SetFree(true); };
    timer->OnRestoreTimeComplete += [this](int ended) {
        if (ended > 0) SetFree(true);
    };
    SetFree(timer->Done());
    // A button first shown mid-run shows the time at once rather than at the next tick
    // (a tick sends its text, then takes the second off).
    if (!timer->Done() && timer->IsTicking() && TxtTime) TxtTime->text = timer->TimeText(timer->CountTime.count() + 1);
}
