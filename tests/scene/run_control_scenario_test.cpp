#include <gtest/gtest.h>

#include <string>

#include "endless/GameController.hpp"
#include "enemies/ChickenDieEffect.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PopupContinue.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameLoad.hpp"
#include "level/LoadingManager.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/ui/Button.hpp"
#include "player/DVBullet.hpp"
#include "player/DVBulletManager.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"
#include "support/PlaySceneFixture.hpp"

namespace {

class RunControlScenario : public support::PlaySceneFixture {
protected:
    RunControlScenario() : PlaySceneFixture({.seed = 5, .playerInput = true}) {}
};

TEST_F(RunControlScenario, LevelOneStartsOnTheFirstClickAndTheShipShootsWaveOne) {
    const PlayShip& side = level.ship;
    ASSERT_NE(side.controller, nullptr);
    ASSERT_EQ(GameController::Instance, side.controller);
    ASSERT_NE(side.ship, nullptr);
    EXPECT_FALSE(side.ship->gameObject().activeSelf()) << "the ship waits for the run";
    ASSERT_EQ(level.gameManager->SpineAnim.size(), 3u);
    for (const auto& data : level.gameManager->SpineAnim) {
        ASSERT_TRUE(data && data->valid());
        EXPECT_GE(data->FindAnimation("animation"), 0) << data->name();
        EXPECT_GE(data->FindPart("flame"), 0) << data->name();
    }
    ASSERT_EQ(GameLoad::Instance->ChickenDieEffect, &side.sparkTemplate->gameObject());
    EXPECT_EQ(GameLoad::Instance->ChickenDieEffectColor.size(), 3u);

    GameData::Rocket(2);
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);
    side.controller->StartGame();
    EXPECT_EQ(GameData::Rocket(), 0);
    EXPECT_TRUE(side.ship->gameObject().activeSelf());
    EXPECT_EQ(side.ship->transform().position(), (Vector3{0, -4.5f, 0})) << "the start position of ship.json";
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Waiting);

    ASSERT_TRUE(TickUntil([&] { return !level.loading->gameObject().activeSelf(); }, 4)) << "loading closes";
    scene.Run(30);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Waiting) << "no input: the ship waits for the first touch";

    // Press on the ship and hold the button for the rest of the run.
    const Vector3 at = Camera::main()->WorldToScreenPoint(side.ship->transform().position());
    input.MouseMove({at.x, at.y});
    input.MouseDown(0);
    ASSERT_TRUE(TickUntil([] { return DVGameManager::stateGame == StateGame::Play; }, 2));
    // The waves start after the ready animation; the falling-object templates are not in the scene yet.
    ASSERT_TRUE(TickUntil([&] { return !level.director->listInfoMap.empty(); }, 5));
    level.chickenManager->StopAttack();
    ASSERT_TRUE(level.director->levelLoadError.empty()) << level.director->levelLoadError;
    EXPECT_EQ(DVLoadMap::currentWave, 1);

    EXPECT_TRUE(TickUntil([&] { return !LiveChickens().empty(); }, 5)) << "wave 1 spawns";
    EXPECT_FALSE(DVBullet::SpawnedObjects().empty()) << "the ship fires during play";
    for (DVBullet* b : DVBullet::SpawnedObjects()) EXPECT_EQ(b->_idBullet, GameData::BulletType());
    EXPECT_TRUE(TickUntil([] { return !ChickenDieEffect::SpawnedObjects().empty(); }, 10))
        << "bullets hit the chickens and leave sparks";
    // Hits are sent to the parent of the touched collider: the chicken, not the wave director.
    EXPECT_TRUE(TickUntil([] { return GameData::Score() > 0; }, 20)) << "the chickens shot at die and score";
    EXPECT_NEAR(side.ship->transform().position().x, 0, 0.05f) << "a held, unmoved pointer keeps the ship in place";

    side.controller->StopGame();
    EXPECT_EQ(DVGameManager::stateGame, StateGame::None);
    EXPECT_FALSE(side.ship->gameObject().activeSelf());
    EXPECT_TRUE(DVBullet::SpawnedObjects().empty());
    EXPECT_EQ(LiveChickens().size(), 0u);
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace

// A run without the map behind it (started from the command line): the result
// popup's Next goes on to the next level and Replay to the same one, each
// through the hook that starts the next run at once.
TEST_F(RunControlScenario, WithoutTheMapNextAndReplayStartTheNextRunAtOnce) {
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);
    // The hook is process-wide: it counts in a static, and the guard unhooks it.
    static int runs;
    runs = 0;
    struct Unhook {
        ~Unhook() { GamePopup::StartNextRun = nullptr; }
    } unhook;
    GamePopup::StartNextRun = [] {
        ++runs;
        GameController::Instance->StartGame();
    };
    GameController::Instance->StartGame();
    ASSERT_NE(GamePopup::ins, nullptr);

    DVGameManager::stateGame = StateGame::Win;
    GamePopup::ins->ShowVictory();
    scene.Run(30);
    GamePopup::ins->OnButtonNextClick();
    scene.Run(30);
    EXPECT_FALSE(GamePopup::ins->gameObject().activeSelf());
    EXPECT_EQ(GameData::CurrentMap(), 2) << "a win goes on to the next level";
    EXPECT_TRUE(level.loading->gameObject().activeSelf()) << "the next run has started";

    DVGameManager::stateGame = StateGame::GameOver;
    GamePopup::ins->ShowGameover();
    scene.Run(30);
    GamePopup::ins->OnButtonReplayClick();
    EXPECT_EQ(GameData::CurrentMap(), 2) << "a loss replays the same level";
    EXPECT_EQ(runs, 2);
}

// Lifting the finger in play slows the game and shows the rocket button beside
// the ship; pressing it spends a rocket, which flies to the centre and blasts
// the formation; the press does not move the ship.
TEST_F(RunControlScenario, TheRocketButtonBesideTheShipFiresARocket) {
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);
    GameController::Instance->StartGame();
    ASSERT_TRUE(TickUntil([&] { return !level.loading->gameObject().activeSelf(); }, 4));
    DVPlayerController& ship = *level.ship.ship;
    const Vector3 at = Camera::main()->WorldToScreenPoint(ship.transform().position());
    input.MouseMove({at.x, at.y});
    input.MouseDown(0);
    ASSERT_TRUE(TickUntil([] { return DVGameManager::stateGame == StateGame::Play; }, 2));
    ASSERT_TRUE(TickUntil([&] { return !LiveChickens().empty(); }, 8));
    level.chickenManager->StopAttack();
    scene.Run(60);

    Button* button = level.ship.rocket.button;
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf()) << "hidden while the finger is down";
    GameData::Rocket(1);
    input.MouseUp(0);
    scene.Run(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    ASSERT_TRUE(button->gameObject().activeSelf()) << "shown when the finger lifts";
    EXPECT_TRUE(button->interactable);
    const Vector3 shipAt = ship.transform().position();
    const Vector3 beside = Camera::main()->WorldToScreenPoint(ship.trRocket->position());
    const Vector3 buttonAt = button->transform().position();
    EXPECT_NEAR(buttonAt.x, beside.x, 0.5f);
    EXPECT_NEAR(buttonAt.y, beside.y, 0.5f);

    input.MouseMove({buttonAt.x, buttonAt.y});
    input.MouseDown(0);
    scene.Run(1);
    input.MouseUp(0);
    scene.Run(1);
    EXPECT_EQ(GameData::Rocket(), 0) << "the press spent the rocket";
    EXPECT_FALSE(button->interactable) << "no rocket left";
    ASSERT_EQ(DVRocket::SpawnedObjects().size(), 1u);
    EXPECT_NEAR(ship.transform().position().x, shipAt.x, 1e-4f) << "the press on the button does not steer";
    const int scoreBefore = GameData::Score();
    scene.Run(60 * 2);  // 0.15 s of game time to the centre, even at 0.2 time scale
    EXPECT_GT(GameData::Score(), scoreBefore) << "the blast killed the weak chickens of wave 1";
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}
