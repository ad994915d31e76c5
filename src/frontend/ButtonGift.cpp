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
}

void ButtonGift::SetFree(bool free) {
    if (btn) btn->interactable = free;
    if (free && TxtTime) TxtTime->text.clear();
    if (FreeMark) FreeMark->SetActive(free);
}

void ButtonGift::Start() {
    if (TxtTime) TxtTime->text.clear();
    if (btn) btn->onClick.AddListener([this] { PageManager::OnButtonGiftClick(this); });
    GameCountDown* timer = PageManager::Instance ? PageManager::Instance->GiftCountDown : nullptr;
    if (!timer || wired_) return;
    wired_ = true;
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
}
