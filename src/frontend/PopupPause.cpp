/*
 * Freezes and resumes the game around a small sliding menu. ShowPause sets the paused state and
 * time scale 0, and HidePause either restores play through the count-down or leaves that to its
 * caller. _isRunning blocks both of them while the opening slide runs. The slides use unscaled
 * time, since scaled tweens would stand still at time scale 0.
 */
#include "frontend/PopupPause.hpp"

#include "endless/EndLessMode.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PopupCounDown.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "services/API.hpp"

void PopupPause::Start() {
    if (ButtonReplay) {
        if (auto* b = ButtonReplay->gameObject().GetComponent<Button>())
            b->onClick.AddListener([this] { OnButtonReplayClick(); });
    }
    if (ButtonHome) {
        if (auto* b = ButtonHome->gameObject().GetComponent<Button>())
            b->onClick.AddListener([this] { OnButtonHomeClick(); });
    }
}

void PopupPause::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(ButtonReplay);
    map.Remap(ButtonHome);
    map.Remap(TxtCountDown);
    map.Remap(Back);
}

bool PopupPause::ShowPause() {
    if (_isRunning) return false;
    _isRunning = true;
    DVGameManager::stateGame = StateGame::Pause;
    if (TxtCountDown) TxtCountDown->gameObject().SetActive(false);
    ShowPageWithoutOrder();
    if (Back) BackButtonController::AddBack(Back);
    Time::timeScale = 0;
    if (ButtonReplay) Tweens::AnchorPosY(*ButtonReplay, kReplayY, kSlideTime).SetUnscaledTime();
    // Releases the guard once the buttons are in place; until then ShowPause and HidePause return
    // false.
    auto done = [this] {
        _isRunning = false;
        API::ShowFullWithX1();
    };
    if (ButtonHome) {
        Tweens::AnchorPosY(*ButtonHome, kHomeY, kSlideTime).SetUnscaledTime().OnComplete(done);
    } else {
        // Without a Home button there is no slide to wait for, so the guard is released at once;
        // otherwise the popup could not be resumed.
        done();
    }
    return true;
}

bool PopupPause::HidePause(bool runCountdown) {
    if (_isRunning) return false;
    if (ButtonReplay) Tweens::AnchorPosY(*ButtonReplay, 0, kSlideTime).SetUnscaledTime();
    if (ButtonHome) Tweens::AnchorPosY(*ButtonHome, 0, kSlideTime).SetUnscaledTime();
    if (Back) BackButtonController::RemoveBack(Back);
    HidePage();
    // Without the count-down, neither time scale nor stateGame is touched here.
    if (runCountdown) {
        // Captures nothing, so it does not depend on this popup when the count-down calls it
        // later.
        auto resume = [] {
            Time::timeScale = kResumeTimeScale;
            DVGameManager::stateGame = StateGame::Play;
        };
        PopupCounDown* countDown = GamePage::Instance ? GamePage::Instance->PopupCounDown : nullptr;
        if (countDown) {
            countDown->StartCountDown(resume);
        } else {
            // With no count-down popup the game resumes immediately instead of staying frozen.
            resume();
        }
    }
    return true;
}

void PopupPause::OnButtonHomeClick() {
    // Leaving wins over a slide still running.
    _isRunning = false;
    if (GamePopup::ins) GamePopup::ins->OnButtonHomeClick();
    HidePause(false);
    // HidePause(false) leaves time stopped, so normal speed is set here.
    Time::timeScale = 1;
}

void PopupPause::OnButtonReplayClick() {
    // Cleared so that the guard in HidePause lets the call below through during a slide.
    _isRunning = false;
    // A running endless game is stopped before the replay is started.
    if (GameData::PlayMode == PlayModes::Endless && EndLessMode::Instance) EndLessMode::Instance->StopGame();
    if (GamePopup::ins) GamePopup::ins->OnButtonReplayClick();
    HidePause(false);
    Time::timeScale = 1;
}
