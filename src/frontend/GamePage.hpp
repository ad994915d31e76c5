#pragma once

#include <memory>

#include "frontend/PageBase.hpp"

class GamePopup;
class Image;
class PopupContinue;
class PopupCounDown;
class PopupPause;
class ReadyAniamation;
class Sprite;
class Text;

// The in-game page: the heads-up display of a run (pause button, coins of the
// run, score, play time, level name) and the rocket count. The score display
// counts up towards the real score, truncating every frame, so it trails a
// rising score by a few points until the result popup sets it exactly.
class GamePage : public Cloneable<GamePage, PageBase> {
public:
    inline static GamePage* Instance = nullptr;

    ::ReadyAniamation* ReadyAniamation = nullptr;  // played on the first touch of a run
    Text* TxtNumRocket = nullptr;
    Text* TxtRocketBadge = nullptr;  // the same count on the rocket button
    Text* TxtLevel = nullptr;
    // Time played in the level (the page manager keeps it up to date).
    Text* TxtTime = nullptr;
    Text* TxtScore = nullptr;
    Text* TxtCoin = nullptr;
    ::PopupPause* PopupPause = nullptr;
    GamePopup* Popup = nullptr;  // the result popup
    ::PopupContinue* PopupContinue = nullptr;
    ::PopupCounDown* PopupCounDown = nullptr;
    // The pause button's picture: PlaySprite (the pause bars) while playing,
    // PauseSprite (the play triangle) while paused.
    Image* ButtonPause = nullptr;
    std::shared_ptr<Sprite> PlaySprite, PauseSprite;
    // The score as displayed.
    int TempScore = 0;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void RemapReferences(CloneMap& map) override;
    // Losing focus or being minimised during play pauses the game.
    void OnApplicationPause(bool paused) override;

    // Display back to 0 (the ship's first touch of a run).
    void ResetScore();
    // The display shows `score` at once (the result popup).
    void SetScoreNow(int score);
    // Hides the HUD blocks until the first touch, names the level, shows the page,
    // hides the menu's coin bar and plays the "GamePlay" music.
    void ShowPage() override;
    // Ignored while waiting for the first touch; opens or closes the pause popup.
    void OnButtonPauseClick();
    // Fires a rocket.
    void OnButtonRocketClick();
    // Development helpers, bound to keys only with --debug-keys: the next wave at
    // once, and a balance of 1000000 coins.
    void NextWave();
    void AddMoreCoin();

    // The pause button's picture for playing (true) or paused (false).
    void ShowPlaying(bool playing);

private:
    void ShowCoin();
    void ShowRocket();
};
