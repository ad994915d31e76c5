/*
 * Wires a menu button to the wheel page and mirrors the wheel's count-down on it. Start subscribes
 * once to the page manager's timer, then reads its current state; after that the timer's events
 * drive the time text and the free mark through ShowFree.
 */
#include "frontend/ButtonLuckySpin.hpp"

#include "frontend/LuckySpinPage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameCountDown.hpp"

void ButtonLuckySpin::RemapReferences(CloneMap& map) {
    map.Remap(btn);
    map.Remap(TxtTime);
    map.Remap(FreeMark);
}

void ButtonLuckySpin::ShowFree(bool free) {
    if (free && TxtTime) TxtTime->text.clear();
    if (FreeMark) FreeMark->SetActive(free);
}

void ButtonLuckySpin::Start() {
    if (wired_) return;
    wired_ = true;
    if (btn) {
        btn->onClick.AddListener([] {
            PageManager* pm = PageManager::Instance;
            if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
            if (pm && pm->LuckySpinPage) PageManager::ShowPage(*pm->LuckySpinPage, false);
        });
    }
    // The timer is looked up once: wired_ is already set, so a button started without a page
    // manager keeps its click but does not follow the count-down.
    GameCountDown* timer = PageManager::Instance ? PageManager::Instance->LuckySpinCountDown : nullptr;
    if (!timer) return;
    // The timer and its buttons are built together and live as long as each other.
    timer->OnTick += [this](const std::string& text) {
        if (TxtTime) TxtTime->text = text;
    };
    timer->OnStart += [this] { ShowFree(false); };
    timer->OnCountdownComplete += [this] { ShowFree(true); };
    timer->OnRestoreTimeComplete += [this](int ended) {
        if (ended > 0) ShowFree(true);
    };
    // The events report changes, so the state at this moment has to be read directly.
    ShowFree(timer->Done());
}
