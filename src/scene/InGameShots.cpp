#include "scene/InGameShots.hpp"

#include "autopilot/Autopilot.hpp"
#include "endless/GameController.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupPause.hpp"
#include "frontend/PopupSkipLevelPage.hpp"
#include "level/DVGameManager.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Graphics.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/GameCountDown.hpp"
#include "profile/GameData.hpp"

namespace {
// Seconds of play before the screen opens: the loading screen is over and the first waves are in.
constexpr float kPlaySeconds = 14;

// Play draws a frame this many ticks apart when an off-screen renderer is there:
// enough for the ship's snapshot of play, taken at the end of a frame, to
// show the field, at a small part of the cost of drawing every tick.
constexpr int kDrawEvery = 15;

void Run(Scene& scene, float seconds) {
    const int ticks = static_cast<int>(seconds / Application::kTickSeconds);
    Graphics* graphics = Graphics::current();
    for (int i = 0; i < ticks; ++i) {
        scene.Tick(Application::kTickSeconds);
        if (graphics && i % kDrawEvery == 0) graphics->RenderScene(scene);
        scene.EndOfFrame();
    }
}

// Level 1 from the map's start popup, played by the autopilot; it keeps playing unless `hands` is false.
void Play(Scene& scene, bool hands) {
    // Static because Input keeps using the pointer after Play returns when `hands` is true.
    static Autopilot pilot;
    GameData::PlayMode = PlayModes::Arcade;
    GameData::CurrentMap(1);
    if (PageManager* pm = PageManager::Instance; pm && pm->TutorialScript) pm->TutorialScript = nullptr;
    if (GamePage::Instance) PageManager::ShowPage(*GamePage::Instance, true);
    if (GameController::Instance) GameController::Instance->StartGame();
    Input::SetSource(&pilot);
    Run(scene, kPlaySeconds);
    // Taking the source away here leaves the steps that follow without autopilot input.
    if (!hands) Input::SetSource(nullptr);
}
}  // namespace

void OpenInGameShot(Scene& scene, std::string_view name) {
    Play(scene, name == "hud");
    GamePage* page = GamePage::Instance;
    GamePopup* popup = GamePopup::ins;
    if (name == "pause" || name == "countdown") {
        if (page) page->OnButtonPauseClick();
        if (name == "countdown") {
            Run(scene, 0.5f);
            // The same button a second time leaves the pause, which starts the count-down.
            if (page) page->OnButtonPauseClick();
            // Half a second on, the first number is at its brightest.
            Run(scene, 0.45f);
        }
    } else if (name == "continue") {
        if (DVPlayerController* ship = DVPlayerController::Instance) {
            // Protection is switched off before the hit, so that OnHit is not met by a protected
            // ship.
            ship->_isProtect = false;
            if (ship->goSafe) ship->goSafe->SetActive(false);
            ship->OnHit();
            Run(scene, 2.2f);
        }
    } else if (name.starts_with("victory") && popup) {
        PageManager* pm = PageManager::Instance;
        if (name == "victory-wait" && pm && pm->GiftCountDown) {
            // The gift was taken a while ago: its count-down runs.
            GameCountDown& timer = *pm->GiftCountDown;
            timer.StartTimer(true);
            timer.Done(false);
            // Moved only after the timer is started: 7 * 60 + 25 takes 445 seconds off its count
            // time.
            timer.CountTime -= GameCountDown::Seconds(7 * 60 + 25);
        }
        DVGameManager::stateGame = StateGame::Win;
        popup->ShowVictory();
        if (name == "victory-gift") {
            Run(scene, 0.4f);
            popup->OnButtonGiftClick();
        }
    } else if ((name == "gameover" || name == "skip" || name == "finish") && popup) {
        // Play set arcade mode, so the mode is changed after the run and before the popup reads
        // it.
        if (name == "finish") GameData::PlayMode = PlayModes::Endless;
        DVGameManager::stateGame = StateGame::GameOver;
        popup->ShowGameover();
        if (name == "skip") {
            Run(scene, 0.4f);
            if (PopupSkipLevelPage::ins) PopupSkipLevelPage::ins->ShowPage();
        }
    }
}
