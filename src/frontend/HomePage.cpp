/*
 * Shows the main menu and routes its buttons to the other pages. Arcade and Endless set the play
 * mode and go through LeaveFor, which plays the exit animation and opens the next page when it
 * ends; the other pages open at once without it. leaving_ spans that exit: LeaveFor sets it, and
 * the end of the animation or the next ShowPage clears it. The achievement mark is recomputed at
 * Start and on each ShowPage.
 */
#include "frontend/HomePage.hpp"

#include "endless/GameController.hpp"
#include "frontend/AchievementPage.hpp"
#include "frontend/AppInforScript.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/CoinShopPage.hpp"
#include "frontend/EndlessPage.hpp"
#include "frontend/GroupSetting.hpp"
#include "frontend/PageAnimation.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/ShopPage.hpp"
#include "frontend/SoundController.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Browser.hpp"
#include "platform/io/Debug.hpp"
#include "profile/GameData.hpp"

namespace {
void Click() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}
}  // namespace

void HomePage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(Notification);
    map.Remap(AppInfor);
    map.Remap(GroupSetting);
}

void HomePage::Start() { SetNoficationIcon(); }

void HomePage::ShowPage() {
    // Clears a leave whose animation did not reach its end, so the mode buttons respond again.
    leaving_ = false;
    PageManager* pm = PageManager::Instance;
    if (pm && pm->ParticleThienThach && !pm->ParticleThienThach->activeSelf()) pm->ParticleThienThach->SetActive(true);
    if (PageAnimation) PageAnimation->RunAnimationIn({});
    PageBase::ShowPage();
    if (pm && pm->TopCoin) pm->TopCoin->SetActive(true);
    // Deeds of the run just played may have unlocked something to claim.
    SetNoficationIcon();
    if (SoundController::Instance) SoundController::PlayBackgroundSound(SoundController::Instance->Home, 1, true);
    // The new year effect is run by the game controller and can still be spawning when the menu
    // returns.
    if (GameController::Instance && GameController::Instance->IsSpawningHappyNewYearEffect()) {
        GameController::Instance->StopSpawnHappyNewYearEffect();
    }
}

void HomePage::SetNoficationIcon() {
    PageManager* pm = PageManager::Instance;
    // A missing manager or achievement page counts as nothing to claim and hides the mark.
    const bool claimable = pm && pm->AchievementPage && pm->AchievementPage->CheckHasNotification();
    if (Notification) Notification->SetActive(claimable);
}

void HomePage::LeaveFor(PageBase* next, std::function<void()> then) {
    // A second press during the exit is dropped, so only the first target opens.
    if (leaving_) return;
    leaving_ = true;
    auto show = [this, next, then = std::move(then)] {
        leaving_ = false;
        if (next) PageManager::ShowPage(*next, true);
        if (then) then();
    };
    if (PageAnimation) {
        PageAnimation->RunAnimationOut(show);
    } else {
        show();
    }
}

void HomePage::OnButtonArcadeClick() {
    Click();
    GameData::PlayMode = 0;
    PageManager* pm = PageManager::Instance;
    LeaveFor(pm ? pm->ArcadeMapPage : nullptr);
}

void HomePage::OnButtonEndlessClick() {
    Click();
    GameData::PlayMode = 1;
    PageManager* pm = PageManager::Instance;
    // This runs once the exit has ended and the Endless page has been asked to show, so the popup
    // comes second. A missing Endless page does not stop it.
    LeaveFor(pm ? pm->EndlessPage : nullptr, [this, pm] {
        // The level-start popup flies in from where the home page is, in its Endless form.
        if (!pm || !pm->StartArcadePage) return;
        pm->StartArcadePage->SetPosition(transform().position());
        PageManager::ShowPage(*pm->StartArcadePage, false);
    });
    // Reached right after the exit starts, while the popup above may still be waiting for its end.
    if (pm && pm->TopCoin) pm->TopCoin->SetActive(true);
}

void HomePage::OnButtonShopClick() {
    Click();
    PageManager* pm = PageManager::Instance;
    if (pm && pm->ShopPage) PageManager::ShowPage(*pm->ShopPage, false);
}

void HomePage::OnButtonCoinClick() {
    Click();
    PageManager* pm = PageManager::Instance;
    // A coin shop that is already open is left as it is instead of being shown again.
    if (pm && pm->CoinShopPage && !pm->CoinShopPage->gameObject().activeSelf()) {
        PageManager::ShowPage(*pm->CoinShopPage, false);
    }
}

void HomePage::OnButtonQuestClick() {
    PageManager* pm = PageManager::Instance;
    if (pm && pm->AchievementPage) PageManager::ShowPage(*pm->AchievementPage, false);
    Click();
}

void HomePage::OnButtonSettingClick() {
    Click();
    if (GroupSetting) GroupSetting->ShowSetting();
}

void HomePage::OnButtonInforClick() {
    Click();
    if (AppInfor) PageManager::ShowPage(*AppInfor, false);
}

void HomePage::OnButtonLikeClick() {
    Click();
    Browser::Open(FanpageLink);
}

// These three give only the click sound.
void HomePage::OnButtonRankingClick() { Click(); }
void HomePage::OnButtonSoundClick() { Click(); }
void HomePage::OnButtonNotifationClick() { Click(); }
