#include "frontend/GamePopup.hpp"

#include <algorithm>
#include <string>

#include "endless/GameController.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/ButtonGift.hpp"
#include "frontend/EndlessPage.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupSkipLevelPage.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/GameCountDown.hpp"
#include "profile/GameData.hpp"
#include "profile/RunEndTally.hpp"
#include "services/API.hpp"
#include "services/NotificationManager.hpp"
#include "services/admanager.hpp"

namespace {
constexpr int kDoubleCoinReward = 6;

void Click() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}

void Play(AudioClip* SoundController::*clip) {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->*clip, 1);
}

ArcadeMapPage* Map() { return PageManager::Instance ? PageManager::Instance->ArcadeMapPage : nullptr; }

void StopPulse(Button* button) {
    if (!button) return;
    Transform& t = button->transform();
    Tweens::Kill(t);
    t.localScale = {1, 1, 1};
}
}  // namespace

void GamePopup::Awake() {
    PageBase::Awake();
    ins = this;
    admanager::SetRewardAction(kDoubleCoinReward, [] {
        if (ins) ins->GiveReward();
    });
}

void GamePopup::OnDestroy() {
    if (ins != this) return;
    ins = nullptr;
    admanager::SetRewardAction(kDoubleCoinReward, {});
}

void GamePopup::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(TxtScore);
    map.Remap(TxtTime);
    map.Remap(TxtHighScore);
    map.Remap(TxtBonus);
    map.Remap(Canvas);
    map.Remap(ObjGameover);
    map.Remap(ObjVictory);
    map.Remap(ObjPause);
    map.Remap(ObjFinishEndless);
    map.Remap(ObjScreenshot);
    map.Remap(ImgScreenshot);
    map.Remap(ButtonShopGameover);
    map.Remap(ButtonGift);
    map.Remap(ButtonFacebook);
    map.Remap(ButtonSkipLevel);
    map.Remap(ButtonX2Coin);
    map.Remap(ScreenshotBack);
    map.Remap(_currentPopup);
}

void GamePopup::ShowGameover() {
    const int level = GameData::CurrentMap();
    if (ButtonSkipLevel && level < kLevelCount - 1) {
        ArcadeMapPage* map = Map();
        ButtonSkipLevel->gameObject().SetActive(GameData::PlayMode == PlayModes::Arcade && map &&
                                                !map->CanOpenLevel(level + 1));
    }
    Time::timeScale = 1;
    Play(&SoundController::Defeat);
    const bool endless = GameData::PlayMode == PlayModes::Endless;
    if (endless && ButtonX2Coin) ButtonX2Coin->gameObject().SetActive(true);
    ShowPopup(endless ? ObjFinishEndless : ObjGameover);
    if (ButtonShopGameover) {
        Transform& t = ButtonShopGameover->transform();
        Tweens::Kill(t);
        t.localScale = {1, 1, 1};
        Tweens::Scale(t, 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    }
    CountRunEnd(false);
    API::ShowFullWithX1();
}

void GamePopup::ShowVictory() {
    GameData::NumWin += 1;
    if (GameData::NumWin > 4) GameData::NumWin = 0;
    ShowScreenshot();
    Time::timeScale = 1;
    if (ButtonX2Coin) ButtonX2Coin->gameObject().SetActive(true);
    ShowPopup(ObjVictory);
    CountRunEnd(true);
    if (GameController::Instance) GameController::Instance->StartSpawnHappyNewYearEffect();
    Play(&SoundController::Victory);
    API::ShowFullWithX1();
}

// The pause path of the game manager's own pause button gets the pause panel:
// the game-over panel would tell a paused player that the run is lost.
void GamePopup::ShowPause() {
    if (ButtonX2Coin) ButtonX2Coin->gameObject().SetActive(false);
    ShowPopup(ObjPause);
}

void GamePopup::ShowPopup(GameObject* panel) {
    gameObject().SetActive(true);
    if (Canvas) {
        Tweens::Kill(*Canvas);
        Canvas->alpha = 0;
        Tweens::Fade(*Canvas, 1, kFadeTime).SetUnscaledTime();
    }
    if (_currentPopup) _currentPopup->SetActive(false);
    _currentPopup = panel;
    if (panel) panel->SetActive(true);
    // The gift comes with the end of a run, not with a pause, and only where its page can open.
    if (ButtonGift) {
        ButtonGift->gameObject().SetActive(panel && panel != ObjPause && CanOpenGift());
        DisableGiftCountDown();  // clickable exactly while the gift is free
    }

    const int score = GameData::Score();
    const int coins = GameData::Coin();
    if (TxtTime) TxtTime->text = GameData::TimeText(GameData::TimePlay());
    if (TxtBonus) TxtBonus->text = std::to_string(coins);
    if (TxtScore) TxtScore->text = std::to_string(score);
    if (GamePage::Instance) GamePage::Instance->SetScoreNow(score);

    // The run is paid when it is over and won, or when an endless run ends. A
    // pause (the game manager's pause path) is not the end of a run and pays nothing.
    const StateGame state = DVGameManager::stateGame;
    const bool endless = GameData::PlayMode == PlayModes::Endless;
    if (state == StateGame::Win || (endless && state == StateGame::GameOver)) {
        PayOnce(coins);
    } else if (state == StateGame::GameOver) {
        if (TxtBonus) TxtBonus->text = "0";
    }
    if (ButtonX2Coin && (paid_ <= 0 || doubled_)) ButtonX2Coin->gameObject().SetActive(false);
    if (ButtonX2Coin && panel == ObjGameover) ButtonX2Coin->gameObject().SetActive(false);
    if (TxtHighScore) TxtHighScore->text = std::to_string(BestScore(score));
}

void GamePopup::PayOnce(int coins) {
    if (paid_ > 0 || coins <= 0) return;
    paid_ = coins;
    GameData::TotalCoin(GameData::TotalCoin() + coins);
}

int GamePopup::BestScore(int score) {
    if (GameData::PlayMode == PlayModes::Endless) {
        if (GameData::EHighScore() < score) GameData::EHighScore(score);
        return GameData::EHighScore();
    }
    ArcadeMapPage* map = Map();
    const int index = GameData::CurrentMap() - 1;
    if (!map) return score;
    map->GetTotalScore();  // loads the level list
    if (index < 0 || index >= static_cast<int>(map->Infors.size())) return score;
    LevelInfor& record = map->Infors[static_cast<std::size_t>(index)];
    if (record.HighScore < score) {
        record.HighScore = score;
        map->SaveLevelInfor();
        map->GetTotalScore();
    }
    return record.HighScore;
}

// The popup fades out to nothing before it goes: a fade to full opacity, as
// the old popup had it, would leave the panel standing until it vanished.
void GamePopup::HidePopup() {
    if (GameController::Instance) GameController::Instance->StopSpawnHappyNewYearEffect();
    StopPulse(ButtonShopGameover);
    Time::timeScale = 1;
    paid_ = 0;
    doubled_ = false;
    auto done = [this] {
        gameObject().SetActive(false);
        if (_currentPopup) _currentPopup->SetActive(false);
    };
    if (!Canvas || !gameObject().activeInHierarchy()) {
        done();
        return;
    }
    Tweens::Kill(*Canvas);
    Tweens::Fade(*Canvas, 0, kFadeTime).SetUnscaledTime().OnComplete(done);
}

void GamePopup::ShowScreenshot() {
    DVPlayerController* ship = DVPlayerController::Instance;
    // Without a captured picture (no frame drawn yet, or no screen) there is nothing to frame.
    if (!ship || !ship->ScreenShot || !ImgScreenshot || !ObjScreenshot) {
        if (ObjScreenshot) ObjScreenshot->SetActive(false);
        return;
    }
    ImgScreenshot->sprite = Sprite::FromTexture(ship->ScreenShot);
    if (ScreenshotBack) BackButtonController::AddBack(ScreenshotBack);
    ObjScreenshot->SetActive(true);
    if (ButtonFacebook) {
        if (auto* rect = ButtonFacebook->gameObject().GetComponent<RectTransform>()) ButtonScaleAnimation(*rect);
    }
}

void GamePopup::OnButtonCloseScreenshotClick() {
    if (ScreenshotBack) BackButtonController::RemoveBack(ScreenshotBack);
    if (ObjScreenshot) ObjScreenshot->SetActive(false);
    StopPulse(ButtonFacebook);
}

void GamePopup::OnButtonHomeClick() {
    if (GameController::Instance) GameController::Instance->StopGame();
    GameData::NumDie = 0;
    Click();
    if (ObjScreenshot && ObjScreenshot->activeSelf()) OnButtonCloseScreenshotClick();
    PageManager* pm = PageManager::Instance;
    if (pm && !pm->gameObject().activeSelf()) {
        // A run started from the command line: the menus wake up now, on the home
        // page, and from here on runs go back to the map.
        StartNextRun = nullptr;
        pm->gameObject().SetActive(true);
    } else if (pm && pm->HomePage) {
        PageManager::ShowPage(*pm->HomePage, true);
    }
    // The in-game page goes too when it was not the current page.
    if (GamePage* page = GamePage::Instance;
        page && page->gameObject().activeSelf() && (!pm || pm->CurrentPage != page)) {
        page->HidePage();
    }
    HidePopup();
    if (pm && pm->TopCoin) pm->TopCoin->SetActive(true);
    API::ShowFull();
}

void GamePopup::OnButtonReplayClick() {
    if (GameController::Instance) GameController::Instance->StopGame();
    GameData::NumDie = 0;
    Click();
    HidePopup();
    ShowContinuePage();
    API::ShowFullWithX1();
}

void GamePopup::OnButtonNextClick() {
    GameData::NumDie = 0;
    GameData::CurrentMap(std::min(GameData::CurrentMap() + 1, kLevelCount));
    if (GameController::Instance) GameController::Instance->StopGame();
    HidePopup();
    ShowContinuePage();
    API::ShowFullWithX1();
}

void GamePopup::ShowContinuePage() {
    if (ObjScreenshot && ObjScreenshot->activeSelf()) OnButtonCloseScreenshotClick();
    if (StartNextRun) {
        StartNextRun();
        return;
    }
    PageManager* pm = PageManager::Instance;
    if (!pm) return;
    if (GameData::PlayMode == PlayModes::Endless) {
        if (pm->EndlessPage) pm->EndlessPage->ShowPageWithContinue();
    } else if (pm->ArcadeMapPage) {
        pm->ArcadeMapPage->ShowPageWithContinue();
    }
}

void GamePopup::OnButtonShopClick() {
    PageManager* pm = PageManager::Instance;
    if (pm && pm->HomePage) {
        pm->HomePage->OnButtonShopClick();
    } else {
        Click();
    }
}

void GamePopup::OnButtonGiftClick() {
    if (!CanOpenGift()) return;
    // The page manager clicks, shows the gift page over this popup and asks for an interstitial.
    ::ButtonGift* follower = ButtonGift ? ButtonGift->gameObject().GetComponent<::ButtonGift>() : nullptr;
    PageManager::OnButtonGiftClick(follower);
    if (ButtonGift) ButtonGift->interactable = false;
}

void GamePopup::DisableGiftCountDown() {
    // Clickable again only while the gift is free: during a count-down the box stays shut.
    PageManager* pm = PageManager::Instance;
    const bool free = !pm || !pm->GiftCountDown || pm->GiftCountDown->Done();
    if (ButtonGift) ButtonGift->interactable = free;
}

bool GamePopup::CanOpenGift() const {
    // A run started from the command line keeps the menus, and with them the gift page, asleep.
    const PageManager* pm = PageManager::Instance;
    return pm && pm->GiftPage && pm->GiftCountDown && pm->gameObject().activeInHierarchy();
}

void GamePopup::OnButonX2CoinClick() { admanager::ShowRewardedVideAdGeneric(kDoubleCoinReward); }

void GamePopup::GiveReward() {
    // Once per opening of the popup, and only for coins that were paid.
    if (doubled_ || paid_ <= 0 || !gameObject().activeInHierarchy()) return;
    doubled_ = true;
    const int coins = paid_;
    if (TxtBonus) TxtBonus->text = std::to_string(coins) + "x2";
    GameData::TotalCoin(GameData::TotalCoin() + coins);
    NotificationManager::ShowNotification("Double coin!", "You got " + std::to_string(coins) + " coin from video!");
    if (ButtonX2Coin) ButtonX2Coin->gameObject().SetActive(false);
}

void GamePopup::OnButtonSkipLevelClick() {
    if (PopupSkipLevelPage::ins) PopupSkipLevelPage::ins->ShowPage();
}
