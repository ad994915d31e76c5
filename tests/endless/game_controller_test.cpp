/*
 * Drives GameController through start, stop and victory fireworks, in the play scene that
 * PlayFixture builds. SetUp adds a background, a fireworks template and an endless generator to
 * that scene and hands them to the controller before it awakens. The tests then call the
 * controller directly and read the results from static game state, active flags, burst lists and
 * the scene's task count. EndLessMode::Instance and GameData::PlayMode outlive a test, so TearDown
 * puts them back before the base class tears down its own part.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "endless/EndLessMode.hpp"
#include "endless/GameController.hpp"
#include "endless/HappyNewYearEffect.hpp"
#include "enemies/PlayFixture.hpp"

namespace {

using play::PlayFixture;

// Waits until it is stopped: stands for the endless generator's running work.
Task Forever() {
    // Suspending on each pass gives control back to the scene every frame. The task never finishes
    // by itself, so IsRunning turning false can only mean that something stopped it.
    for (;;) co_await NextFrame{};
}

class GameControllerTest : public PlayFixture {
protected:
    GameController* control = nullptr;
    GameObject* background = nullptr;
    HappyNewYearEffect* fireworks = nullptr;
    EndLessMode* endless = nullptr;

    void SetUp() override {
        // The base scene comes first: the lines below need its templates holder and its ship.
        PlayFixture::SetUp();
        background = &scene.CreateAwakeObject("Background");
        // The template sits under the inactive holder, so it never shows itself; only its spawned
        // copies do.
        GameObject& fireworksObject = scene.CreateObject("HappyNewYearEffect", templates);
        fireworks = &fireworksObject.AddComponent<HappyNewYearEffect>();
        scene.Awaken(fireworksObject);
        GameObject& endlessObject = scene.CreateObject("EndLessMode");
        endless = &endlessObject.AddComponent<EndLessMode>();
        scene.Awaken(endlessObject);
        EndLessMode::Instance = endless;

        GameObject& controlObject = scene.CreateObject("GameController");
        control = &controlObject.AddComponent<GameController>();
        // The references are set before Awaken, so they are in place for whatever the controller
        // does on waking.
        control->Player = ship;
        control->ObjBackground = background;
        control->HappyNewYearEffect = fireworks;
        scene.Awaken(controlObject);
        GameData::BulletInfors = GameData::DefaultBullets();
    }
    void TearDown() override {
        // Bursts still out are parked while the scene and their template exist, so none is carried
        // into the next test.
        HappyNewYearEffect::RecycleAll();
        EndLessMode::Instance = nullptr;
        GameData::PlayMode = 0;
        PlayFixture::TearDown();
    }
};

TEST_F(GameControllerTest, EveryRunStartsWithoutRocketsAndShowsTheShipReadyToSteer) {
    int notices = 0;
    GameData::OnNumRocketChanged += [&notices] { ++notices; };
    // Both a clean start and leftovers are tried. With 0 left the value doesn't change, yet a
    // notice is still expected, because the display must refresh on every start.
    for (int left : {0, 3}) {
        GameData::Rocket(left);
        // Reset after Rocket(left), since that call may raise the event too and would hide a
        // StartGame that stays silent.
        notices = 0;
        // Ship, background and steering are put in the opposite state, so the checks below can
        // pass only if StartGame changes them.
        ship->gameObject().SetActive(false);
        background->SetActive(false);
        ship->IsMove2 = false;

        control->StartGame();
        EXPECT_EQ(GameData::Rocket(), 0) << "left from the previous run: " << left;
        EXPECT_GE(notices, 1) << "the rocket counter display updates";
        EXPECT_TRUE(ship->gameObject().activeSelf());
        EXPECT_TRUE(background->activeSelf());
        EXPECT_TRUE(ship->IsMove2);
        EXPECT_EQ(ship->transform().position(), ship->DefaultPosition);
        EXPECT_EQ(DVGameManager::stateGame, StateGame::Waiting) << "the wave director's level start ran";
        control->StopGame();
    }
    // The handler holds a reference to the local notices, so it must be gone before this test
    // returns.
    GameData::OnNumRocketChanged.Clear();
    for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

TEST_F(GameControllerTest, StopGameEndsTheRunAndTouchesTheEndlessGeneratorOnlyInEndlessMode) {
    for (int mode : {0, 1}) {
        GameData::PlayMode = mode;
        control->StartGame();
        // StartGame leaves the state at Waiting; Play makes StopGame end a run that is really
        // under way.
        DVGameManager::stateGame = StateGame::Play;
        DVChicken& chicken = SpawnChicken(0);
        // The task is started on the endless component in both modes, so only the play mode
        // decides whether StopGame ends it: mode 0 leaves it running, mode 1 stops it.
        const Coroutine generator = endless->StartCoroutine(Forever());
        HappyNewYearEffect& effect = fireworks->Spawn();

        control->StopGame();
        EXPECT_EQ(DVGameManager::stateGame, StateGame::None);
        EXPECT_FALSE(ship->gameObject().activeSelf());
        EXPECT_FALSE(background->activeSelf());
        EXPECT_FALSE(chicken.gameObject().activeSelf()) << "play objects are back in their pools";
        EXPECT_FALSE(effect.gameObject().activeSelf());
        EXPECT_EQ(endless->IsRunning(generator), mode == 0) << "play mode " << mode;
        // After the mode 0 pass the task is still running and would otherwise live on into the
        // mode 1 pass.
        endless->StopAllCoroutines();
    }
    for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

TEST_F(GameControllerTest, TwoVictoriesInARowLeaveExactlyOneFireworksTask) {
    // Other tasks may already run in the scene, so the checks compare with this count and not with
    // zero.
    const std::size_t before = scene.tasks().RunningCount();
    control->StartSpawnHappyNewYearEffect();
    // The handle is kept because the second start replaces the controller's task, and the first
    // one must be found stopped.
    const Coroutine first = control->_spawnEffect1;
    control->StartSpawnHappyNewYearEffect();
    EXPECT_FALSE(control->IsRunning(first));
    EXPECT_TRUE(control->IsSpawningHappyNewYearEffect());
    EXPECT_EQ(scene.tasks().RunningCount(), before + 1);

    // One task shows a burst at once and then one every 0.5 to 1 s, on whole-number spots.
    std::set<HappyNewYearEffect*> shown;
    // 360 ticks are 6 s, twice the life of a burst, so the first bursts have parked and their
    // objects can be shown again.
    for (int i = 0; i < 60 * 6; ++i) {
        Tick();
        for (HappyNewYearEffect* e : HappyNewYearEffect::SpawnedObjects()) {
            // The position is checked only the first time an object appears; a reused burst is
            // skipped.
            if (!shown.insert(e).second) continue;
            const Vector3 p = e->transform().position();
            EXPECT_EQ(p.x, std::round(p.x));
            EXPECT_EQ(p.y, std::round(p.y));
            EXPECT_TRUE(p.x >= -3 && p.x <= 2 && p.y >= -2 && p.y <= 5) << p.x << ", " << p.y;
            EXPECT_EQ(p.z, 0);
        }
    }
    // Bursts last 3 s, so at most 3 / 0.5 + 1 are out at once and objects are reused.
    EXPECT_LE(HappyNewYearEffect::SpawnedObjects().size(), 7u);
    // With gaps of at most 1 s and a life of 3 s, about three bursts are out even at the slowest
    // pace.
    EXPECT_GE(HappyNewYearEffect::SpawnedObjects().size(), 3u);
    EXPECT_LE(shown.size(), 7u + 1u) << "the pool reuses parked bursts";

    control->StopSpawnHappyNewYearEffect();
    // Bursts are still on screen here, yet the count is back at its start: their timed removal
    // does not count as a running task.
    EXPECT_EQ(scene.tasks().RunningCount(), before);
    control->StopSpawnHappyNewYearEffect();  // nothing to stop: no effect
    // Slightly more than one full life, since the last burst may have appeared just before the
    // stop.
    Seconds(3.1f);
    EXPECT_TRUE(HappyNewYearEffect::SpawnedObjects().empty()) << "every burst parks itself after 3 s";
}

TEST_F(GameControllerTest, AParkedBurstForgetsItsRemovalSoItsNextShowLastsThreeSeconds) {
    HappyNewYearEffect& effect = fireworks->Spawn();
    Seconds(1);
    effect.Recycle();
    Seconds(1.5f);
    HappyNewYearEffect& again = fireworks->Spawn();
    ASSERT_EQ(&again, &effect) << "the parked burst is reused";
    Seconds(1);  // 3.5 s after the first show
    EXPECT_TRUE(again.gameObject().activeSelf());
    Seconds(2.1f);
    EXPECT_FALSE(again.gameObject().activeSelf());
}

}  // namespace
