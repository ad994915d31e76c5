/*
 * Keeps the in-game display in step with the run's data. Coins and rockets are redrawn when their
 * events fire, while the score is eased towards its real value in Update. Pausing goes through
 * OnButtonPauseClick, whether from the button or from the application losing focus, and the pause
 * popup's answer decides which picture the button shows.
 */
#include "frontend/GamePage.hpp"

#include <cmath>
#include <string>

#include "frontend/GamePageAnimation.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PageAnimation.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupContinue.hpp"
#include "frontend/PopupCounDown.hpp"
#include "frontend/PopupPause.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/ReadyAniamation.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"

void GamePage::Awake() {
    PageBase::Awake();
    Instance = this;
}

void GamePage::OnDestroy() {
    // A newer page may have taken Instance over in its Awake; its registration must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

void GamePage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(ReadyAniamation);
    map.Remap(TxtNumRocket);
    map.Remap(TxtRocketBadge);
    map.Remap(TxtLevel);
    map.Remap(TxtTime);
    map.Remap(TxtScore);
    map.Remap(TxtCoin);
    map.Remap(PopupPause);
    map.Remap(Popup);
    map.Remap(PopupContinue);
    map.Remap(PopupCounDown);
    map.Remap(ButtonPause);
}

void GamePage::Start() {
    // The subscribers look the page up when called: they never reach a page that is gone.
    ShowCoin();
    GameData::OnCoinChanged += [] {
        if (Instance) Instance->ShowCoin();
    };
    // Drawn once by hand, as the event reports later changes and not the count at the start.
    ShowRocket();
    GameData::OnNumRocketChanged += [] {
        if (Instance) Instance->ShowRocket();
    };
}

void GamePage::OnApplicationPause(bool paused) {
    if (!paused || DVGameManager::stateGame != StateGame::Play || !gameObject().activeInHierarchy()) return;
    // OnButtonPauseClick toggles, so calling it with the popup already open would resume the game
    // instead of pausing it.
    if (PopupPause && !PopupPause->gameObject().activeSelf()) OnButtonPauseClick();
}

void GamePage::ShowCoin() {
    if (TxtCoin) TxtCoin->text = GameData::GetCoin();
}

void GamePage::ShowRocket() {
    const std::string count = std::to_string(GameData::Rocket());
    if (TxtNumRocket) TxtNumRocket->text = count;
    if (TxtRocketBadge) TxtRocketBadge->text = count;
}

void GamePage::Update() {
    // Covers the remaining gap at a rate of once per second: from 0 towards 1000, a 0.02 s frame
    // adds 20.
    const float step = static_cast<float>(GameData::Score() - TempScore) * Time::deltaTime;
    // Truncation stops a rising display early: at 0.02 s a frame, a gap of 49 adds 0.98, which is
    // cut off. SetScoreNow closes that gap.
    TempScore = static_cast<int>(std::trunc(static_cast<float>(TempScore) + step));
    if (TxtScore) TxtScore->text = GameData::GetScore(TempScore);
}

void GamePage::ResetScore() {
    TempScore = 0;
    if (TxtScore) TxtScore->text = GameData::GetScore(0);
}

void GamePage::SetScoreNow(int score) {
    // TempScore is set along with the text, or the next Update would go on counting from the old
    // value.
    TempScore = score;
    if (TxtScore) TxtScore->text = std::to_string(score);
}

void GamePage::ShowPlaying(bool playing) {
    if (ButtonPause) ButtonPause->sprite = playing ? PlaySprite : PauseSprite;
}

void GamePage::ShowPage() {
    if (PageAnimation) {
        // The page may carry another kind of animation, which has no blocks to hide. The blocks
        // come back when RunAnimationIn runs.
        if (auto* blocks = dynamic_cast<GamePageAnimation*>(PageAnimation)) blocks->SetActive(false);
    }
    ShowPlaying(true);
    // Endless mode clears the text, so the name from an earlier arcade run does not linger.
    if (TxtLevel) TxtLevel->text = GameData::PlayMode == PlayModes::Endless ? "" : GameData::GetLevelName();
    PageBase::ShowPage();
    PageManager* pm = PageManager::Instance;
    if (pm && pm->TopCoin && pm->TopCoin->activeSelf()) pm->TopCoin->SetActive(false);
    if (SoundController::Instance) SoundController::PlayBackgroundSound(SoundController::Instance->GamePlay, 1, true);
}

void GamePage::OnButtonPauseClick() {
    if (DVGameManager::stateGame == StateGame::Waiting) return;
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
    if (!PopupPause) return;
    if (PopupPause->gameObject().activeSelf()) {
        // The picture changes only if the popup reports true, so a refused opening or closing
        // leaves the button as it was.
        if (PopupPause->HidePause(true)) ShowPlaying(true);
    } else if (PopupPause->ShowPause()) {
        ShowPlaying(false);
    }
}

void GamePage::OnButtonRocketClick() {
    if (DVGameManager::Instance) DVGameManager::Instance->ClickButtonRocket();
}

void GamePage::NextWave() {
    if (DVLoadMap::Instance) DVLoadMap::Instance->NextWave();
}

// Sets the balance rather than adding to it, so a larger balance drops to 1000000.
void GamePage::AddMoreCoin() { GameData::TotalCoin(1000000); }
