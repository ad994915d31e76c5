#include "frontend/GamePopup.hpp"

#include <string>

#include "endless/GameController.hpp"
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

void GamePopup::ShowGameover() { ShowResult("GAME OVER", false); }
void GamePopup::ShowVictory() { ShowResult("LEVEL CLEARED", true); }

void GamePopup::ShowResult(const char* text, bool won) {
    if (TxtResult) TxtResult->text = text;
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
    if (won && GameData::PlayMode == PlayModes::Arcade) {
        const int next = GameData::CurrentMap() + 1;
        // Levels without a file yet send the player back to the first.
        GameData::CurrentMap(Resources::Resolve("Maps/Map" + std::to_string(next)).empty() ? 1 : next);
    }
    run->StartGame();
}
