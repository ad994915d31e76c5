#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "endless/GameController.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PopupContinue.hpp"
#include "enemies/ChickenDieEffect.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameLoad.hpp"
#include "level/LoadingManager.hpp"
#include "level/PathRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/store/SettingsStore.hpp"
#include "player/DVBullet.hpp"
#include "player/DVBulletManager.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/DailyQuestStatistic.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"
#include "support/ProcessState.hpp"

namespace {

class RunControlScenario : public ::testing::Test {
protected:
    std::string previousDir;
    std::vector<std::string> logErrors;
    ScriptedInput input;
    Scene scene;  // after the set-up of the process-wide state, before the scene's objects
    PlayLevel level;

    void SetUp() override {
        ResetProcessState(5);
        previousDir = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
        Debug::SetListener([this](Debug::Level lvl, std::string_view line) {
            if (lvl == Debug::Level::Error) logErrors.emplace_back(line);
        });
        Input::Reset();
        Input::SetSource(&input);
        GameData::LoadProfile();
        ContentErrors errors;
        level = BuildPlayLevel(scene, errors);
        for (const std::string& m : errors.messages) ADD_FAILURE() << m;
    }
    void TearDown() override {
        Input::SetSource(nullptr);
        Input::Reset();
        Debug::SetListener(nullptr);
        Resources::SetDataDirectory(previousDir);
        PathRegistry::Instance().Clear();
        Time::timeScale = 1;
        DVGameManager::stateGame = StateGame::Play;
    }

    template <class Pred>
    bool TickUntil(Pred done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) scene.Tick(1.0f / 60);
        return done();
    }
    std::size_t LiveChickens() const {
        std::size_t n = 0;
        for (Transform* child : level.director->transform().children()) {
            if (child->gameObject().activeInHierarchy() && child->gameObject().GetComponent<DVChicken>()) ++n;
        }
        return n;
    }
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
    EXPECT_EQ(side.ship->transform().position(), (Vector3{0, kShipStartY, 0}));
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

    EXPECT_TRUE(TickUntil([&] { return LiveChickens() > 0; }, 5)) << "wave 1 spawns";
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
    EXPECT_EQ(LiveChickens(), 0u);
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace

// Until the in-game popups exist, the result banner stays 3 s and then the next
// level starts after a win, the same level after a loss; the continue offer
// lapses after 6 s and gives the run up.
TEST_F(RunControlScenario, ResultBannersStartTheNextRunAndTheContinueOfferLapses) {
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);
    GameController::Instance->StartGame();
    ASSERT_NE(GamePopup::ins, nullptr);
    ASSERT_NE(PopupContinue::ins, nullptr);

    GamePopup::ins->ShowVictory();
    EXPECT_TRUE(GamePopup::ins->gameObject().activeSelf());
    Time::timeScale = 1;
    scene.Run(3 * 60 + 2);
    EXPECT_FALSE(GamePopup::ins->gameObject().activeSelf());
    EXPECT_EQ(GameData::CurrentMap(), 2) << "a win goes on to the next level";
    EXPECT_TRUE(level.loading->gameObject().activeSelf()) << "the next run has started";

    GamePopup::ins->ShowGameover();
    scene.Run(3 * 60 + 2);
    EXPECT_EQ(GameData::CurrentMap(), 2) << "a loss replays the same level";

    bool revived = false, gaveUp = false;
    Time::timeScale = 0;  // the game waits while the offer is open
    PopupContinue::ins->Show([&] { revived = true; }, [&] { gaveUp = true; });
    scene.Run(5 * 60);
    EXPECT_FALSE(gaveUp);
    scene.Run(60 + 2);
    EXPECT_TRUE(gaveUp);
    EXPECT_FALSE(revived);
    EXPECT_FALSE(PopupContinue::ins->gameObject().activeSelf());
}
