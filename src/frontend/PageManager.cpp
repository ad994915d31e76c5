/*
 * Sets up the menu scene and gives the pages shared access to one another through Instance. Awake
 * publishes the instance, subscribes to the profile's coin and play-time changes and loads the
 * statistics; Start then shows the home page and the daily popup. The static functions act on the
 * live manager, and CurrentPage records which page ShowPage has to hide next. Pausing and quitting
 * both save the statistics and back up the profile.
 */
#include "frontend/PageManager.hpp"

#include <string>

#include "frontend/AchievementPage.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/ButtonGift.hpp"
#include "frontend/EndlessPage.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GiftPage.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PageBase.hpp"
#include "frontend/PopupThankForChoosing.hpp"
#include "frontend/ShopPage.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/TargetText.hpp"
#include "platform/clock/DateTime.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/DailyQuestStatistic.hpp"
#include "profile/GameCountDown.hpp"
#include "profile/GameData.hpp"
#include "services/API.hpp"

void PageManager::Awake() {
    // The window keeps the mode the player chose (the game never forces full screen).
    Instance = this;
    generation_ = ++generations_;
    // Subscribers live for the process; each acts only while its manager is the live one.
    const int generation = generation_;
    // Comparing numbers keeps old subscribers quiet after a reload: one made by manager 1 gets
    // null once manager 2 is live, so each change is handled once.
    auto live = [generation] { return Instance && Instance->generation_ == generation ? Instance : nullptr; };
    GameData::OnTotalCoinChanged.Subscribe([live] {
        if (PageManager* pm = live()) pm->ShowBalance();
    });
    // Set after the balance text has subscribed but before the icon pulse does, so a notification
    // raised here fills in the text without a pulse.
    GameData::TotalCoin(GameData::GetTotalCoin());
    GameData::GetBulletInfor();
    GameData::GetSpaceShipInfor();
    GameData::OnTotalCoinChanged.Subscribe([live] {
        if (PageManager* pm = live()) pm->PulseCoinIcon();
    });
    Text* time = GamePage ? GamePage->TxtTime : nullptr;
    if (time) time->text = GameData::GetTime();
    GameData::OnTimePlayChanged.Subscribe([live](const std::string& text) {
        PageManager* pm = live();
        if (pm && pm->GamePage && pm->GamePage->TxtTime) pm->GamePage->TxtTime->text = text;
    });
    if (AchievementPage) AchievementPage->RegistryEvent();
    if (TargetText) TargetText::Instance = TargetText;
    DVGameManager::stateGame = StateGame::None;
    AchievementStatistic::Load();
    DailyQuestStatistic::Load();
}

void PageManager::Start() {
    if (HomePage) {
        // Recorded by hand, so that the first ShowPage that hides the previous page has the home
        // page to hide.
        CurrentPage = HomePage;
        HomePage->ShowPage();
    }
    if (ArcadeMapPage && ArcadeMapPage->gameObject().activeSelf()) ArcadeMapPage->gameObject().SetActive(false);
    ShowThankForChoosingOncePerDay();
}

bool PageManager::ShowThankForChoosingOncePerDay() {
    SettingsStore& store = SettingsStore::Instance();
    const std::string today = DateTime::Now().ToShortDateString();
    // Tests for a different date, not a later one, so setting the clock back also counts as a new
    // day.
    if (store.GetString(kThankTimeKey) == today) {
        if (PopupThankForChoosing) PopupThankForChoosing->gameObject().SetActive(false);
        return false;
    }
    if (PopupThankForChoosing) PopupThankForChoosing->ShowPage();
    // Stored even when the scene has no popup, so a second call on the same day returns false
    // either way.
    store.SetString(kThankTimeKey, today);
    return true;
}

void PageManager::OnDestroy() {
    // A new manager may have replaced this one already; its Instance must survive.
    if (Instance == this) Instance = nullptr;
}

void PageManager::RemapReferences(CloneMap& map) {
    map.Remap(ObjBackground);
    map.Remap(ParticleThienThach);
    map.Remap(HomePage);
    map.Remap(EndlessPage);
    map.Remap(TopCoin);
    map.Remap(IconCoin);
    map.Remap(TxtTotalCoin);
}

void PageManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    AchievementStatistic::Save();
    DailyQuestStatistic::Save();
    GameData::BackupDataToServer();
}

void PageManager::OnApplicationQuit() {
    AchievementStatistic::Save();
    DailyQuestStatistic::Save();
    // A desktop window can close without a pause first: the snapshot file is refreshed here too.
    GameData::BackupDataToServer();
}

void PageManager::ShowBalance() {
    if (TxtTotalCoin) TxtTotalCoin->text = std::to_string(GameData::TotalCoin());
}

void PageManager::PulseCoinIcon() {
    if (!IconCoin) return;
    Transform& t = IconCoin->transform();
    // Coins arriving in quick succession restart the pulse from normal size instead of stacking.
    // The two loops are 0.2 s up and 0.2 s back, ending at 1.
    Tweens::Kill(t);
    t.localScale = {1, 1, 1};
    Tweens::Scale(t, 1.1f, 0.2f).SetLoops(2, LoopType::Yoyo).SetUnscaledTime();
}

void PageManager::ShowPage(PageBase& page, bool hidePrevius) {
    // Without hidePrevius the page opens over the current one, and CurrentPage still names the
    // page underneath. With no live manager nothing is hidden, but the page is still shown.
    if (hidePrevius && Instance) {
        if (Instance->CurrentPage) Instance->CurrentPage->HidePage();
        Instance->CurrentPage = &page;
    }
    page.ShowPage();
}

void PageManager::OnButtonGiftClick(ButtonGift* gift) {
    PageManager* pm = Instance;
    if (!pm) return;
    // Remembered so that DeactiveGift can later reach the button that opened the gift page.
    pm->gift = gift;
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
    if (pm->GiftPage) ShowPage(*pm->GiftPage, false);
    API::ShowFull();
}

void PageManager::DeactiveGift() {
    PageManager* pm = Instance;
    if (!pm) return;
    // The button may be absent; the count-down below restarts regardless.
    if (pm->gift) {
        if (pm->gift->TxtTime) pm->gift->TxtTime->gameObject().SetActive(true);
        if (pm->gift->btn) pm->gift->btn->interactable = false;
    }
    if (pm->GiftCountDown) {
        pm->GiftCountDown->StartTimer(false);
        pm->GiftCountDown->Done(false);
    }
}

void PageManager::ShowShopBottomBar(bool show) {
    // Does nothing when the manager, the shop page or its bar is absent, so pages can call it
    // without checking.
    PageManager* pm = Instance;
    if (pm && pm->ShopPage && pm->ShopPage->Duoi) pm->ShopPage->Duoi->SetActive(show);
}
