#include "frontend/GamePopup.hpp"

#include <fmt/format.h>

#include <string>

#include "endless/GameController.hpp"
#include "frontend/EndlessPage.hpp"
#include "frontend/PageManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Resources.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "profile/RunEndTally.hpp"

void GamePopup::Awake() {
    PageBase::Awake();
    ins = this;
}

void GamePopup::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void GamePopup::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(TxtResult);
}

void GamePopup::ShowGameover() {
    if (GameData::PlayMode != PlayModes::Endless) {
        ShowResult("GAME OVER", false);
        return;
    }
    // The end of an endless run: its score, the time survived and the best endless score, raised if beaten.
    const int score = GameData::Score();
    if (GameData::EHighScore() < score) GameData::EHighScore(score);
    const std::string text = fmt::format("GAME OVER\nSCORE {}\nTIME {}\nBEST {}", score,
                                         GameData::TimeText(GameData::TimePlay()), GameData::EHighScore());
    ShowResult(text.c_str(), false);
}
void GamePopup::ShowVictory() { ShowResult("LEVEL CLEARED", true); }

void GamePopup::ShowResult(const char* text, bool won) {
    if (TxtResult) {
        TxtResult->text = text;
        TxtResult->fontSize = GameData::PlayMode == PlayModes::Endless ? 60 : 96;
    }
    CountRunEnd(won);
    ShowPage();
    StopAllCoroutines();
    StartCoroutine(NextRun(won));
}

Task GamePopup::NextRun(bool won) {
    // Real time: the game may be slowed or stopped behind the banner.
    co_await WaitForSecondsRealtime(ShowSeconds);
    gameObject().SetActive(false);
    GameController* run = GameController::Instance;
    if (!run) co_return;
    run->StopGame();
    // From the menus an endless run ends on its start popup; a run started from the command line plays again.
    EndlessPage* endless = PageManager::Instance ? PageManager::Instance->EndlessPage : nullptr;
    if (GameData::PlayMode == PlayModes::Endless && endless && PageManager::Instance->gameObject().activeSelf()) {
        endless->ShowPageWithContinue();
        co_return;
    }
    if (won && GameData::PlayMode == PlayModes::Arcade) {
        const int next = GameData::CurrentMap() + 1;
        // Levels without a file yet send the player back to the first.
        GameData::CurrentMap(Resources::Resolve("Maps/Map" + std::to_string(next)).empty() ? 1 : next);
    }
    run->StartGame();
}
