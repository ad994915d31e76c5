/*
 * Plays a two-wave level from its text file to victory. The text goes through the level director,
 * which is told to load its first wave; killing three chickens then brings on the boss, and the
 * test follows that boss through arrival, firing, wandering and death. Nearly every stage waits
 * with TickUntil for a condition under a limit, because the stages depend on each other: the boss
 * pointer, its shot controller and the bullets appear in that order. Score, game state and wave
 * completion are read from shared static state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bosses/DVBoss6.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/core/Time.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"
#include "support/PlaySceneFixture.hpp"

namespace {

constexpr const char* kLevel = "tests/bosses/fixtures/BossLevel4";

class BossScenario : public support::PlaySceneFixture {
protected:
    BossScenario() : PlaySceneFixture({.seed = 11}) {}
};

TEST_F(BossScenario, ALevelEndingWithBossFourIsWonByKillingTheBoss) {
    std::string path = STARCOOP_SOURCE_DIR;
    path += "/";
    path += kLevel;
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    DVLoadMap& director = *level.director;
    ASSERT_TRUE(director.LoadLevelText(text.str(), kLevel));
    EXPECT_EQ(DVLoadMap::idBoss, 4);
    ASSERT_EQ(DVLoadMap::countWave, 2);

    GameData::PlayMode = 0;
    Time::timeScale = 1;
    DVGameManager::stateGame = StateGame::Play;
    level.chickenManager->StopAttack();
    director.LoadWave();
    ASSERT_TRUE(TickUntil([&] { return LiveChickens().size() == 3; }, 5)) << "the chicken wave";
    for (DVChicken* c : LiveChickens()) c->OnHit(1000);
    ASSERT_TRUE(TickUntil([&] { return director.clsBoss != nullptr; }, 6)) << "the boss wave spawns its boss";

    auto* boss = dynamic_cast<DVBoss6*>(director.clsBoss);
    ASSERT_NE(boss, nullptr) << "boss number 4 is the phoenix kind";
    EXPECT_EQ(boss->gameObject().name, "Boss4");
    // The start is checked in world space, the arrival in local space, where the boss rests at y
    // -5; climbing past -4.9 later proves that it left that spot.
    EXPECT_GT(boss->transform().position().y, 6) << "it starts above the screen";
    ASSERT_TRUE(TickUntil([&] { return boss->shotCtrl != nullptr; }, 3.5f)) << "it flies in and takes over";
    EXPECT_NEAR(boss->transform().localPosition.y, -5, 0.01f);
    PatternBulletPool* pool = PatternBulletPool::Instance;
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(TickUntil([&] { return pool->ActiveCount() >= 10; }, 4)) << "and fires its patterns";
    ASSERT_TRUE(TickUntil([&] { return boss->transform().localPosition.y > -4.9f; }, 4)) << "and wanders";

    // Read just before the kill, so points from the chicken wave stay out of the 10000 difference.
    const int score = GameData::Score();
    boss->OnHit(boss->Health);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win);
    EXPECT_EQ(GameData::Score(), score + 10000);
    // The bullets need a frame of their own to disappear after the fatal hit.
    scene.Tick(1.0f / 60);
    EXPECT_EQ(pool->ActiveCount(), 0) << "no pattern bullet is left";
    ASSERT_TRUE(TickUntil([] { return DVLoadMap::isDone; }, 2.1f));
    scene.Run(3);
    EXPECT_FALSE(boss->gameObject().activeSelf()) << "the boss has left";
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win) << "the level is won";
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace
