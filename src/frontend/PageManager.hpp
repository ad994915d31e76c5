#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

class AchievementPage;
class ArcadeMapPage;
class ButtonGift;
class CoinShopPage;
class EndlessPage;
class GameCountDown;
class GameObject;
class GamePage;
class GiftPage;
class HomePage;
class LoadingManager;
class LuckySpinPage;
class PageBase;
class PopupBuyBoosts;
class PopupBuyCoin;
class PopupContinue;
class PopupSkipLevelPage;
class PopupThankForChoosing;
class PopupThanks;
class RectTransform;
class ShopPage;
class Sprite;
class StartArcadePage;
class TargetText;
class Text;
class TutorialScript;

// The registry of every page and of the shared UI pieces. When it is created it
// starts the profile (balance, bullet and ship lists, counters); on its first
// frame it shows the home page with its music and, at the first launch of each
// calendar day, the thank-you popup. Pages change through ShowPage.
class PageManager : public Cloneable<PageManager> {
public:
    inline static PageManager* Instance = nullptr;
    // Today's date is stored here when the thank-you popup was shown.
    static constexpr const char* kThankTimeKey = "ThankTime";

    // Shared look.
    GameObject* ObjBackground = nullptr;       // the play-field background
    GameObject* ParticleThienThach = nullptr;  // falling meteorites of the menus
    std::shared_ptr<Sprite> ImgTabOn, ImgTabOff, ButtonOn, ButtonOff;
    Color ColorTabOn = Color::white();
    Color ColorTabOff{0.7f, 0.7f, 0.8f, 1};
    Color ColorButtonOn = Color::white();
    Color CollorButtonOff{0.6f, 0.6f, 0.6f, 1};

    // Pages (those of later screens stay empty until they are built).
    PageBase* CurrentPage = nullptr;
    ::HomePage* HomePage = nullptr;
    ::ArcadeMapPage* ArcadeMapPage = nullptr;
    ::StartArcadePage* StartArcadePage = nullptr;
    ::EndlessPage* EndlessPage = nullptr;
    ::AchievementPage* AchievementPage = nullptr;
    ::GamePage* GamePage = nullptr;
    ::LoadingManager* LoadingManager = nullptr;
    ::PopupSkipLevelPage* PopupSkipLevelPage = nullptr;
    ::CoinShopPage* CoinShopPage = nullptr;
    ::PopupBuyCoin* PopupBuyCoin = nullptr;
    ::ShopPage* ShopPage = nullptr;
    ::GiftPage* GiftPage = nullptr;
    ::PopupThanks* PopupThanks = nullptr;
    ::PopupContinue* PopupContinue = nullptr;
    ::PopupThankForChoosing* PopupThankForChoosing = nullptr;
    ::PopupBuyBoosts* PopupBuyBoosts = nullptr;
    ::LuckySpinPage* LuckySpinPage = nullptr;

    // Shared widgets.
    GameObject* TopCoin = nullptr;       // the coin-balance bar
    RectTransform* IconCoin = nullptr;   // its coin icon (pulses when the balance changes)
    Text* TxtTotalCoin = nullptr;        // its number
    ::TargetText* TargetText = nullptr;  // the score-milestone banner
    ::TutorialScript* TutorialScript = nullptr;

    // Timers and the gift button pressed last (they come with the gifts and the wheel).
    GameCountDown* GiftCountDown = nullptr;
    GameCountDown* LuckySpinCountDown = nullptr;
    ButtonGift* gift = nullptr;

    PageManager() = default;
    PageManager(const PageManager&) = default;

    // The start-up steps, in order (see the class comment).
    void Awake() override;
    // The first frame: the home page and its music, the daily thank-you popup.
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;
    // Sent to the background: the counters are saved and the backup snapshot refreshed.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Shows `page`; with hidePrevius the current page is hidden and `page` becomes
    // current (popups are shown with false and never become current).
    static void ShowPage(PageBase& page, bool hidePrevius);
    // Remembers `gift`, clicks and shows the gift page over the current page, then an interstitial.
    static void OnButtonGiftClick(ButtonGift* gift);
    // The gift was taken: its button shows the time and is not clickable, and the gift count-down starts.
    static void DeactiveGift();
    // Shows or hides the shop's bottom bar (its coin-shop shortcut), which the gift
    // and wheel pages keep out of their way.
    static void ShowShopBottomBar(bool show);
    // Does nothing (the buy-coin popup opens from its own button).
    static void ShowPopupBuyCoin() {}

    // Shows the daily thank-you popup unless it was shown today; true if shown.
    bool ShowThankForChoosingOncePerDay();

private:
    void ShowBalance();
    void PulseCoinIcon();

    int generation_ = 0;
    inline static int generations_ = 0;
};
