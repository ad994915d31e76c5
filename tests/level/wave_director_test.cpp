/*
 * Writes small level texts, lets the director play them on simulated time and checks which waves,
 * chickens, boss and game state come out. StartLevel stores a text under a level number and loads
 * it; ClearWave brings one wave into formation, shoots it down and leaves a chosen game state
 * behind, after which two ticks let the director move on to the next wave or the end of the level.
 * Wave counters, game state and the load hook are statics shared by all of this, so loops that
 * replay levels finish each round with EndRun.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/PlayFixture.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/PageManager.hpp"
#include "level/TutorialScript.hpp"
#include "platform/tween/Tweens.hpp"

using namespace play;

namespace {
class WaveDirectorTest : public PlayFixture {
protected:
    // LoadArcadeMode takes no level number and reads the current map, so the map must be chosen
    // and its text written before the load.
    void StartLevel(const std::string& text, int level = 1) {
        GameData::CurrentMap(level);
        WriteLevel(level, text);
        director->LoadArcadeMode();
    }
    // Waits for the wave's chickens to be in formation, shoots them down and
    // waits for the bodies to be parked; `during` is the game state meanwhile.
    void ClearWave(StateGame during = StateGame::Play) {
        // The empty check matters because all_of is true for an empty list, which would end the
        // wait before anything had spawned. A failed ASSERT leaves only this helper, and the
        // calling test carries on.
        ASSERT_TRUE(TickUntil([&] {
            const std::vector<DVChicken*> live = LiveChickens();
            return !live.empty() && std::all_of(live.begin(), live.end(), [](DVChicken* c) { return c->isDone; });
        }));
        KillAll();
        // Set after the kill but before time runs on, so the director finds the field cleared
        // while already in this state. With Pause that holds back the next wave.
        DVGameManager::stateGame = during;
        Seconds(1.1f);
    }
    // The spawned chickens of the current wave with their slot column.
    std::map<int, DVChicken*> ByColumn() {
        // Keyed by column alone: if two live chickens share a column, the later one replaces the
        // earlier.
        std::map<int, DVChicken*> out;
        for (DVChicken* c : LiveChickens()) {
            // Undoes the centring of the grid: with width 7, a slot at -3.5 * distance gives
            // column 0 and one at +3.5 * distance gives column 7. Rounding absorbs float error
            // that a plain cast could turn into the column below.
            const float dx = c->posInit.x / DVLoadMap::distance + DVLoadMap::width * 0.5f;
            out[static_cast<int>(std::lround(dx))] = c;
        }
        return out;
    }
    // The director's tasks and the squadron attacks stop first, so nothing from the old round
    // spawns or moves chickens once they are back in their pools.
    void EndRun() {
        director->StopAll();
        manager->StopAttack();
        Chicken1::RecycleAll();
    }
};

// A semicolon line separates waves and each bracket is one enemy, so these waves hold two, one and
// one. In a bracket the first number is the kind, the third the column, the fifth the delay in
// seconds and the last the arrow.
const char* kThreeWaves =
    "time=0.1\n[0,1,1,0,0,1,1][0,1,2,0,0,1,1]\n;\n"
    "time=0.1\n[0,1,1,0,0,1,1]\n;\n"
    "time=0.1\n[0,1,2,0,0,1,1]\n";
}  // namespace

TEST_F(WaveDirectorTest, ThreeWavesPlayedInTurnThenWinThroughLoadWave) {
    StartLevel(kThreeWaves);
    EXPECT_TRUE(director->levelLoadError.empty());
    EXPECT_EQ(DVLoadMap::countWave, 3);
    EXPECT_EQ(DVLoadMap::currentWave, 1);
    EXPECT_EQ(banner->text, "WAVE 1/3");
    // The wave spawns 2 s after it begins, so the checks sit just before it at 1.9 s and just
    // after it at 2.1 s.
    Seconds(1.9f);
    EXPECT_TRUE(LiveChickens().empty()) << "nothing before the spawn moment";
    Seconds(0.2f);
    EXPECT_EQ(LiveChickens().size(), 2u);

    // Paused between waves: the next one is held until play resumes.
    ClearWave(StateGame::Pause);
    Seconds(5);
    EXPECT_EQ(DVLoadMap::currentWave, 1);
    DVGameManager::stateGame = StateGame::Play;
    Tick(2);
    EXPECT_EQ(DVLoadMap::currentWave, 2);
    EXPECT_EQ(banner->text, "WAVE 2/3");

    ClearWave();
    Tick(2);
    EXPECT_EQ(DVLoadMap::currentWave, 3);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Play);
    ClearWave();
    Tick(2);
    // The counter steps past countWave, from 3 to 4, when the last wave is cleared; there is no
    // fourth wave, and Win comes with that step.
    EXPECT_EQ(DVLoadMap::currentWave, 4);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WaveDirectorTest, LevelStartThenArcadeModeWithTheBoostsBought) {
    GameObject& pages = scene.CreateAwakeObject("PageManager");
    PageManager& pm = pages.AddComponent<PageManager>();
    GameObject& tutorialObject = scene.CreateObject("Tutorial", &pages);
    // Inactive from the start, so finding it active after StartGame proves that StartGame opened
    // it.
    tutorialObject.SetActive(false);
    pm.TutorialScript = &tutorialObject.AddComponent<TutorialScript>();
    scene.Awaken(tutorialObject);
    GameObject& hud = scene.CreateAwakeObject("GamePage");
    GamePage::Instance = &hud.AddComponent<GamePage>();
    GamePage::Instance->TxtLevel = &scene.CreateAwakeObject("TxtLevel", &hud).AddComponent<Text>();
    ship->btnRocket = rocketButton;
    // Score and coins start nonzero so that the reset to 0 in StartGame can be seen.
    GameData::Score(40);
    GameData::Coin(9);

    GameData::CurrentMap(1);
    director->StartGame();  // no loading screen: the level is ready at once
    EXPECT_TRUE(tutorialObject.activeSelf()) << "the tutorial opens level 1";
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Waiting);
    EXPECT_EQ(GameData::Score(), 0);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale, GameData::DefaultTime);
    EXPECT_FALSE(rocketButton->gameObject().activeSelf());
    GameData::CurrentMap(3);
    director->StartGame();
    EXPECT_FALSE(tutorialObject.activeSelf()) << "and closes on other levels";

    // Different counts tell the boosts apart in the results: two of the first, one of the second,
    // two of the third, on top of one rocket already owned.
    GameData::Boost1(2);
    GameData::Boost2(1);
    GameData::Boost3(2);
    GameData::Rocket(1);
    DVGameManager::stateGame = StateGame::Play;
    WriteLevel(3, "[0,1,0,0,0,1,1]\n");
    director->RunGame();
    EXPECT_EQ(GamePage::Instance->TxtLevel->text, "LEVEL 3");
    EXPECT_TRUE(banner->gameObject().activeSelf());
    Tick(2);
    std::vector<int> kinds;
    for (auto* p : bonusbullet::SpawnedObjects()) {
        const DVItem& item = *p->gameObject().GetComponent<DVItem>();
        kinds.push_back(item.id);
        EXPECT_GE(item.transform().position().y, 7);
        EXPECT_LE(item.transform().position().y, 7.5f);
        EXPECT_LE(std::abs(item.transform().position().x), 3.2f);
    }
    // The two uses of Boost1 become two items of kind 3 and the one of Boost2 an item of kind 4,
    // in that order. Boost3 drops nothing here.
    EXPECT_EQ(kinds, (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(GameData::Boost1(), 0);
    EXPECT_EQ(GameData::Boost2(), 0);
    EXPECT_EQ(GameData::Boost3(), 0);
    // Boost3 is paid out as rockets: 1 owned plus 2 bought gives 3. The boost counters themselves
    // are spent down to 0.
    EXPECT_EQ(GameData::Rocket(), 3);
    Seconds(3.1f);
    EXPECT_TRUE(manager->IsInvoking("InitAttack")) << "the squadron attacks start 3 s in";
    EXPECT_TRUE(manager->IsInvoking("InitMoveAttack"));
    // The page is an object of this test's scene, so the static pointer must not be left for later
    // tests to follow.
    GamePage::Instance = nullptr;
}

TEST_F(WaveDirectorTest, ADelayedFirstEnemyHoldsTheWatch) {
    // Spawn moment at 2 s plus a delay of 5 s puts the only enemy at 7 s, between the two checks
    // at 6.9 s and 7.1 s.
    StartLevel("time=0.1\n[0,1,0,0,5,1,1]\n");
    Seconds(6.9f);  // spawn moment at 2 s, the enemy at 7 s
    // While isDone is false the wave is still being filled. Without it, the empty field would look
    // like a cleared wave and the level would be won before its enemy arrived.
    EXPECT_FALSE(DVLoadMap::isDone);
    EXPECT_TRUE(LiveChickens().empty());
    EXPECT_EQ(DVLoadMap::currentWave, 1);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Play);
    Seconds(0.2f);
    EXPECT_TRUE(DVLoadMap::isDone);
    ASSERT_EQ(LiveChickens().size(), 1u);
    ClearWave();
    Tick(2);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win);
}

TEST_F(WaveDirectorTest, TheBossWaveEndsInWinOrInGameOverWhenTheShipIsDead) {
    // Both rounds share one fixture, so the game state and isDie left by the first are put back
    // before the second level starts.
    for (bool shipDead : {false, true}) {
        SCOPED_TRACE(shipDead ? "ship dead" : "ship alive");
        DVGameManager::stateGame = StateGame::Play;
        DVPlayerController::isDie = false;
        StartLevel("time=0.1\n[0,1,0,0,0,1,1]\n;\nboss=0\n");
        // The boss id is known as soon as the level is loaded, although the boss belongs to the
        // second wave.
        EXPECT_EQ(DVLoadMap::idBoss, 0);
        ClearWave();
        Tick(2);
        EXPECT_EQ(DVLoadMap::currentWave, 2);
        EXPECT_TRUE(director->isWaveBoss());
        Seconds(2.1f);
        ASSERT_NE(director->clsBoss, nullptr);
        GameObject& boss = director->clsBoss->gameObject();
        EXPECT_EQ(boss.name, "DVBoss");
        EXPECT_EQ(boss.transform().parent(), &director->transform());
        EXPECT_TRUE(LiveChickens().empty()) << "the boss wave spawns only the boss";
        Seconds(3.1f);
        // It flew in to -5 and bobs up to 0.3 above it in its first egg burst.
        EXPECT_GE(boss.transform().localPosition.y, -5 - 1e-4f);
        EXPECT_LE(boss.transform().localPosition.y, -4.7f + 1e-4f);
        const std::vector<GameObject*> targets = director->GetListEnemy();
        EXPECT_NE(std::find(targets.begin(), targets.end(), &boss), targets.end()) << "the boss is a live target";

        // The boss dies: it sets Win itself, then isDone two seconds later, and leaves.
        DVGameManager::stateGame = StateGame::Win;
        DVPlayerController::isDie = shipDead;
        DVLoadMap::isDone = true;
        boss.GetComponent<DVBoss>()->Recycle();
        Tick(2);
        EXPECT_EQ(DVGameManager::stateGame, shipDead ? StateGame::GameOver : StateGame::Win);
        // The game manager's tasks are stopped as well, so that the end of this round cannot reach
        // into the next one.
        gameManager->StopAll();
        EndRun();
    }
}

TEST_F(WaveDirectorTest, TheSwayGoesSideToSideAndOnThroughStopAll) {
    StartLevel(kThreeWaves);
    director->StopAll();  // the level's tasks end, the sway does not
    float lowest = director->transform().position().x;
    float highest = lowest;
    // The extremes are passed in the middle of the run, so the position is sampled after each
    // tick. Reaching both takes 6 s, and 7 * 60 ticks leave a second to spare at 60 ticks a
    // second.
    for (int i = 0; i < 7 * 60; ++i) {
        Tick(1);
        lowest = std::min(lowest, director->transform().position().x);
        highest = std::max(highest, director->transform().position().x);
    }
    EXPECT_NEAR(lowest, -director->disMove, 1e-4f) << "3 s to the left";
    EXPECT_NEAR(highest, director->disMove, 1e-4f) << "then 3 s to the right";
    // Still tweening after both turns, so the sway goes on instead of ending at the right.
    EXPECT_TRUE(Tweens::IsTweening(director->transform()));
    EndRun();
}

TEST_F(WaveDirectorTest, CarriersNeverIncludeTheLastEntry) {
    // One entry: the only draw is 0, which selects nobody.
    for (int seed = 1; seed <= 10; ++seed) {
        // Seeded before the load, so the draws for each seed are the same on every run and a
        // failure can be repeated.
        Random::InitState(static_cast<std::uint64_t>(seed));
        StartLevel("bonus=1,1,2\n[0,1,0,0,0,1,1]\n");
        ASSERT_TRUE(TickUntil([&] { return LiveChickens().size() == 1; }));
        EXPECT_EQ(LiveChickens()[0]->idBonus, -1);
        EndRun();
    }
    // Three entries and three draws from 0-2: entries 1 and 2 may carry kind 4, entry 3 never.
    std::map<int, int> carried;
    // Forty seeds with three draws each give 120 draws. Each of entries 1 and 2 is drawn about one
    // time in three, so both are bound to turn up, while a draw of 3 is out of range.
    for (int seed = 1; seed <= 40; ++seed) {
        Random::InitState(static_cast<std::uint64_t>(seed));
        StartLevel("bonus=3,3,4\n[0,1,0,0,0,1,1][0,1,1,0,0,1,1][0,1,2,0,0,1,1]\n");
        ASSERT_TRUE(TickUntil([&] { return LiveChickens().size() == 3; })) << LiveChickens().size() << " seed " << seed;
        for (auto [column, c] : ByColumn()) {
            EXPECT_TRUE(c->idBonus == -1 || c->idBonus == 4);
            if (c->idBonus == 4) ++carried[column];
        }
        EndRun();
    }
    EXPECT_GT(carried[0], 0);
    EXPECT_GT(carried[1], 0);
    // Entries count from 1 and columns from 0, so column 2 is the third entry. Indexing the map
    // gives 0 for a column that was not counted.
    EXPECT_EQ(carried[2], 0) << "the last entry is never a carrier";
    // Without "bonus=" there are no carriers at all.
    StartLevel("[0,1,0,0,0,1,1][0,1,1,0,0,1,1]\n");
    ASSERT_TRUE(TickUntil([&] { return LiveChickens().size() == 2; }));
    for (DVChicken* c : LiveChickens()) EXPECT_EQ(c->idBonus, -1);
}

TEST_F(WaveDirectorTest, FlightPathsStartWhereTheirShapeSays) {
    // Start (-6, 2), grid width 7 (an entry in column 7), the director at (0, 1).
    struct Case {
        int typeSort;
        int dx;
        int arrow;
        Vector3 first;
    } cases[] = {
        {0, 0, 1, {-6, 1, 0}},    {0, 0, 0, {6, 1, 0}},     // mirrored for arrow -1
        {1, 0, 1, {-6, 2, 0}},    {1, 0, 0, {6, 2, 0}},     //
        {2, 2, 1, {-6, 2, 0}},    {2, 3, 1, {6, 2, 0}},     // mirrored from column W / 2 = 3 on
        {3, 3, 1, {-5.2f, 0, 0}}, {3, 4, 1, {4.4f, 0, 0}},  // beside the row's first or last slot
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.typeSort) + " dx " + std::to_string(k.dx));
        director->transform().SetPosition({0, 1, 0});
        // The second entry is there for its column, 7, which sets the grid width. Its delay of 9 s
        // keeps it off the field while the first chicken is measured.
        StartLevel("type=" + std::to_string(k.typeSort) + "\nstart=-6,2\n[0,1," + std::to_string(k.dx) + ",0,0,1," +
                   std::to_string(k.arrow) + "][0,1,7,0,9,1,1]\n");
        // The load starts the director's sway, so it is killed and the position set again;
        // otherwise the start points would be measured from a director that has moved.
        Tweens::Kill(director->transform());
        director->transform().SetPosition({0, 1, 0});
        // The wait ends on the tick the chicken appears, before it has flown away from its first
        // point.
        ASSERT_TRUE(TickUntil([&] { return LiveChickens().size() == 1; }));
        const Vector3 at = LiveChickens()[0]->transform().localPosition;
        EXPECT_NEAR(at.x, k.first.x, 1e-4f);
        EXPECT_NEAR(at.y, k.first.y, 1e-4f);
        EndRun();
    }
}

TEST_F(WaveDirectorTest, PathChickensArePresentFromTheSpawnMomentAndDepartAfterTheirDelay) {
    ASSERT_TRUE(PathRegistry::Instance().Add("A", {{-3, 5, 0}, {0, 2, 0}, {3, 5, 0}}));
    ASSERT_TRUE(PathRegistry::Instance().Add("B", {{3, 5, 0}, {0, 2, 0}, {-3, 5, 0}}));
    // Both entries wait 3 s, so they are taken at 2 s and depart at 5 s. The first has arrow 1 and
    // flies B from x = 3, the second has arrow 0 and flies A from x = -3.
    StartLevel("path=A,B\nspeed=6\n[0,1,0,0,3,1,1][0,1,1,0,3,1,0]\n");
    Tweens::Kill(director->transform());  // hold the formation still
    Seconds(2.1f);
    ASSERT_EQ(LiveChickens().size(), 2u) << "taken from their pools at the spawn moment";
    EXPECT_FALSE(DVLoadMap::isDone);
    Seconds(2);
    EXPECT_EQ(LiveChickens().size(), 2u);
    EXPECT_FALSE(DVLoadMap::isDone) << "they count as present while they wait";
    std::map<int, DVChicken*> byColumn = ByColumn();
    EXPECT_NEAR(byColumn[0]->transform().position().x, 3, 0.05f) << "arrow 1 takes the second name";
    EXPECT_NEAR(byColumn[1]->transform().position().x, -3, 0.05f);
    Seconds(1.1f);
    EXPECT_TRUE(DVLoadMap::isDone);
    // ClearWave waits for isDone on each chicken, so it cannot be used for waves that fly named
    // paths.
    EXPECT_FALSE(byColumn[0]->isDone) << "a named-path chicken never reaches the formation state";
}

TEST_F(WaveDirectorTest, ALevelThatCannotLoadStopsTheRunInsteadOfHanging) {
    GameData::Boost1(2);
    std::vector<std::string> told;
    DVLoadMap::OnLevelLoadFailed = [&told](const std::string& message) { told.push_back(message); };
    // The fault is on the third line of the text, after one good wave and its separator, which is
    // where the 3 in the expected message comes from.
    StartLevel("[0,1,0,0,0,1,1]\n;\ntile=empty\n", 7);
    ASSERT_EQ(told.size(), 1u);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test and
    // further text may follow.
    EXPECT_EQ(told[0].rfind("Level 7 could not be loaded:\nMaps/Map7:3: wave 2 has no enemies", 0), 0u) << told[0];
    EXPECT_EQ(director->levelLoadError, told[0]);
    EXPECT_NE(std::find(errors.begin(), errors.end(), director->loadErrors[0]), errors.end()) << "FILE:LINE in the log";
    EXPECT_FALSE(Application::quitRequested()) << "the hook decides";
    Seconds(10);
    EXPECT_TRUE(LiveChickens().empty());
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Play) << "no wave, no win";
    EXPECT_FALSE(manager->IsInvoking()) << "no squadron attacks";
    EXPECT_EQ(GameData::Boost1(), 2) << "the boosts are kept for a level that is played";

    // Without a hook the run is stopped by quitting; a missing file is reported the same way.
    DVLoadMap::OnLevelLoadFailed = nullptr;
    GameData::CurrentMap(8);
    director->LoadArcadeMode();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(director->levelLoadError.rfind("Level 8 could not be loaded:\nMaps/Map8:0:", 0), 0u);

    // A good level afterwards clears the message.
    Application::ResetQuit();
    StartLevel("[0,1,0,0,0,1,1]\n", 2);
    EXPECT_TRUE(director->levelLoadError.empty());
}

TEST_F(WaveDirectorTest, AMissingPathDoesNotHoldTheWaveOpen) {
    StartLevel("path=Nowhere\n[0,1,0,0,0,1,1]\n");  // no registry: names on trust
    // The chicken cannot be put on its path, so the wave ends empty and the counter moves from 1
    // to 2, past the only wave. The cost is a single logged error.
    ASSERT_TRUE(TickUntil([] { return DVGameManager::stateGame == StateGame::Win; }, 10));
    EXPECT_EQ(DVLoadMap::currentWave, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no named path \"Nowhere\""), std::string::npos) << errors[0];
}

TEST_F(WaveDirectorTest, ALevelThatCannotBuildItsEnemiesIsAnErrorNotAWin) {
    // Removes the template for kind 5 before the load, so the text itself is valid and the failure
    // appears only when the wave has to be built.
    director->listChicken[5] = nullptr;
    std::vector<std::string> told;
    DVLoadMap::OnLevelLoadFailed = [&told](const std::string& message) { told.push_back(message); };
    StartLevel("[5,1,0,0,0,1,1]\n;\n[0,1,0,0,0,1,1]\n");
    // A false result is the pass here: ten seconds go by without a win, even though the second
    // wave could be built.
    EXPECT_FALSE(TickUntil([] { return DVGameManager::stateGame == StateGame::Win; }, 10));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("no chicken of kind 5 can be built"), std::string::npos) << told[0];
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("no chicken template for kind 5"), std::string::npos) << errors[0];
    // The hook captures a local list by reference, so it is cleared before that list goes out of
    // scope.
    DVLoadMap::OnLevelLoadFailed = nullptr;
}
