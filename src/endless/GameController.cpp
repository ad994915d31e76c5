/*
 * Switches the play scene between running and stopped, and keeps a fireworks coroutine. StartGame
 * brings up the ship and background before the level and allows steering last. StopGame goes the
 * other way: state first, then the managers and spawners, then the objects on the field. A missing
 * ship or director is logged on start and the remaining steps still run.
 */
#include "endless/GameController.hpp"

#include "endless/EndLessMode.hpp"
#include "endless/HappyNewYearEffect.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameLoad.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/random/Random.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/GameData.hpp"

void GameController::Awake() { Instance = this; }

void GameController::OnDestroy() {
    // Leaves the pointer alone if another controller has registered since.
    if (Instance == this) Instance = nullptr;
}

void GameController::RemapReferences(CloneMap& map) {
    map.Remap(Player);
    map.Remap(ObjBackground);
    map.Remap(HappyNewYearEffect);
}

void GameController::StartGame() {
    // No rockets are carried into a run; boosts bought for it are added by the level start.
    GameData::Rocket(0);
    // The menu's coin bar is hidden here once the page manager has one.
    if (Player) {
        Player->gameObject().SetActive(true);
        Player->InitPlayer();
    } else {
        Debug::LogError("GameController.StartGame: no ship (Player is not set), the run starts without one");
    }
    if (ObjBackground) ObjBackground->SetActive(true);
    if (DVLoadMap::Instance) {
        DVLoadMap::Instance->StartGame();
    } else {
        Debug::LogError("GameController.StartGame: no wave director (DVLoadMap), no level is started");
    }
    if (Player) Player->IsMove2 = true;
}

void GameController::StopGame() {
    // Changed first, so code that tests for Play, such as DVChicken::MoveAttack, already sees the
    // run as over while the rest shuts down.
    DVGameManager::stateGame = StateGame::None;
    if (DVGameManager::Instance) DVGameManager::Instance->StopAll();
    if (Player) Player->gameObject().SetActive(false);
    if (ObjBackground) ObjBackground->SetActive(false);
    if (DVChickenManager::Instance) DVChickenManager::Instance->StopAttack();
    // Relies on PlayMode still naming the mode of the run being ended.
    if (GameData::PlayMode == PlayModes::Endless && EndLessMode::Instance) EndLessMode::Instance->StopGame();
    if (GameLoad::Instance) GameLoad::Instance->RemoveAll();
    if (DVPlayerController::Instance) DVPlayerController::Instance->StopAll();
}

void GameController::StartSpawnHappyNewYearEffect() {
    StopSpawnHappyNewYearEffect();
    if (!HappyNewYearEffect) {
        Debug::LogError("GameController: no fireworks template (HappyNewYearEffect), no fireworks are shown");
        return;
    }
    _spawnEffect1 = StartCoroutine(SpawnHappyNewYearEffect());
}

void GameController::StopSpawnHappyNewYearEffect() {
    if (IsRunning(_spawnEffect1)) StopCoroutine(_spawnEffect1);
    // Reset even if the task ended by itself, so the handle does not keep naming a finished
    // coroutine.
    _spawnEffect1 = {};
}

Task GameController::SpawnHappyNewYearEffect() {
    co_await NextFrame{};
    // Tested before every burst, so clearing the template ends the task.
    while (HappyNewYearEffect) {
        ::HappyNewYearEffect& effect = HappyNewYearEffect->Spawn();
        // Whole-number positions give 6 columns by 8 rows, 48 possible spots.
        const int x = Random::Range(-3, 3);  // -3 to 2
        const int y = Random::Range(-2, 6);  // -2 to 5
        effect.transform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
        // An effect stays out for 3 s, so with these gaps roughly 3 to 6 bursts are visible
        // together.
        co_await WaitForSeconds(Random::Range(0.5f, 1.0f));
    }
}
