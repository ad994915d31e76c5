#pragma once

#include <functional>

#include "frontend/PageBase.hpp"

class BackButtonEvent;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// The result popup of a run: victory, game over, the end of an endless run (and
// a pause panel for the game manager's own pause path). It shows the score, the
// play time, the best score and the coins of the run, and leads home, to a
// replay, to the next level, to the shop or to the skip-level offer.
//
// The run's coins are paid into the balance here and nowhere else, once, when
// the popup opens after a win or at the end of an endless run; an arcade
// defeat pays nothing and shows 0. The double-coin video pays them once more,
// at most once per opening.
class GamePopup : public Cloneable<GamePopup, PageBase> {
public:
    inline static GamePopup* ins = nullptr;
    static constexpr int kLevelCount = 30;
    static constexpr float kFadeTime = 0.3f;

    Text* TxtScore = nullptr;
    Text* TxtTime = nullptr;
    Text* TxtHighScore = nullptr;
    Text* TxtBonus = nullptr;
    ::CanvasGroup* Canvas = nullptr;
    GameObject* ObjGameover = nullptr;
    GameObject* ObjVictory = nullptr;
    GameObject* ObjPause = nullptr;
    GameObject* ObjFinishEndless = nullptr;
    GameObject* ObjScreenshot = nullptr;
    Image* ImgScreenshot = nullptr;
    Button* ButtonShopGameover = nullptr;
    Button* ButtonGift = nullptr;  // opens the gift page; follows the gift count-down (a ButtonGift on it)
    Button* ButtonFacebook = nullptr;
    Button* ButtonSkipLevel = nullptr;
    Button* ButtonX2Coin = nullptr;
    BackButtonEvent* ScreenshotBack = nullptr;  // the back key closes the screenshot view

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    void ShowGameover();
    void ShowVictory();
    // The game manager's own pause path: the pause panel.
    void ShowPause();
    void ShowPopup(GameObject* panel);
    // Fades out (see the .cpp for the direction), then deactivates.
    void HidePopup();
    void ShowScreenshot();
    void OnButtonCloseScreenshotClick();
    void OnButtonFacebookClick() {}
    void OnButtonHomeClick();
    void OnButtonReplayClick();
    void OnButtonNextClick();
    // Back to the start popup of the next run (the map's, or the Endless page's).
    void ShowContinuePage();
    void OnButtonShopClick();
    // Opens the gift page over this popup; the gift button waits until the page closes.
    void OnButtonGiftClick();
    // The gift page closed with the box shut: the gift button is clickable again (while the gift is free).
    void DisableGiftCountDown();
    void OnButonX2CoinClick();
    // The double-coin video was watched.
    void GiveReward();
    void OnButtonSkipLevelClick();

    GameObject* currentPopup() const { return _currentPopup; }
    // Coins paid into the balance by this opening of the popup.
    int paidCoins() const { return paid_; }

    // A run started from the command line has no map or start popup to go back
    // to: Replay and Next call this instead, which starts the next run at once.
    inline static std::function<void()> StartNextRun;

private:
    void PayOnce(int coins);
    // The gift page exists and can be shown (the menus are awake).
    bool CanOpenGift() const;
    int BestScore(int score);

    GameObject* _currentPopup = nullptr;
    int paid_ = 0;
    bool doubled_ = false;
};
