/*
 * Sells a skip to the next level for coins or for a rewarded video; both routes end in
 * OpenNextLevel. The coin route pays and calls it at once. The video route only requests the ad,
 * and the action that Awake registers under the same reward number makes the call later. That
 * action goes through the static ins instead of a captured this, so it does nothing once the page
 * is destroyed.
 */
#include "frontend/PopupSkipLevelPage.hpp"

#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "profile/GameData.hpp"
#include "services/admanager.hpp"

namespace {
constexpr int kSkipReward = 5;

void Click() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}
}  // namespace

void PopupSkipLevelPage::Awake() {
    PageBase::Awake();
    ins = this;
    admanager::SetRewardAction(kSkipReward, [] {
        if (ins) ins->OpenNextLevel();
    });
}

void PopupSkipLevelPage::OnDestroy() {
    // A page that ins no longer names must not clear the reward action either, since its successor
    // has registered its own.
    if (ins != this) return;
    ins = nullptr;
    admanager::SetRewardAction(kSkipReward, {});
}

void PopupSkipLevelPage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(Back);
}

void PopupSkipLevelPage::ShowPage() {
    if (Back) BackButtonController::AddBack(Back);
    PageBase::ShowPage();
}

void PopupSkipLevelPage::HidePage() {
    if (Back) BackButtonController::RemoveBack(Back);
    PageBase::HidePage();
}

void PopupSkipLevelPage::OnButtonCoinClick() {
    Click();
    // For whole coins this means at least Price: 5000 coins pass and leave 0, while 4999 change
    // nothing.
    if (GameData::TotalCoin() > Price - 1) {
        GameData::TotalCoin(GameData::TotalCoin() - Price);
        OpenNextLevel();
    }
}

void PopupSkipLevelPage::OnButtonVideoClick() {
    Click();
    admanager::ShowRewardedVideAdGeneric(kSkipReward);
}

void PopupSkipLevelPage::OnButtonCloseClick() {
    Click();
    HidePage();
}

void PopupSkipLevelPage::OpenNextLevel() {
    // A reward that arrives after the offer was closed skips nothing.
    if (!gameObject().activeSelf()) return;
    HidePage();
    if (PageManager::Instance && PageManager::Instance->ArcadeMapPage) {
        PageManager::Instance->ArcadeMapPage->OpenLevel(GameData::CurrentMap());
    }
    if (GamePopup::ins) GamePopup::ins->OnButtonNextClick();
}
