#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/DVBoss6.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/PathRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"
#include "support/ProcessState.hpp"

namespace {

constexpr const char* kLevel = "tests/bosses/fixtures/BossLevel4";

class BossScenario : public ::testing::Test {
protected:
    std::string previousDir;
    std::vector<std::string> logErrors;
    Scene scene;
    PlayLevel level;

    void SetUp() override {
        ResetProcessState(11);
        previousDir = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
        Debug::SetListener([this](Debug::Level lvl, std::string_view line) {
            if (lvl == Debug::Level::Error) logErrors.emplace_back(line);
        });
        ContentErrors errors;
        level = BuildPlayLevel(scene, errors);
        for (const std::string& m : errors.messages) ADD_FAILURE() << m;
    }
    void TearDown() override {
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
    std::vector<DVChicken*> LiveChickens() const {
        std::vector<DVChicken*> out;
        for (Transform* child : level.director->transform().children()) {
            if (!child->gameObject().activeInHierarchy()) continue;
            if (auto* c = child->gameObject().GetComponent<DVChicken>()) out.push_back(c);
        }
        return out;
    }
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
    EXPECT_GT(boss->transform().position().y, 6) << "it starts above the screen";
    ASSERT_TRUE(TickUntil([&] { return boss->shotCtrl != nullptr; }, 3.5f)) << "it flies in and takes over";
    EXPECT_NEAR(boss->transform().localPosition.y, -5, 0.01f);
    PatternBulletPool* pool = PatternBulletPool::Instance;
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(TickUntil([&] { return pool->ActiveCount() >= 10; }, 4)) << "and fires its patterns";
    ASSERT_TRUE(TickUntil([&] { return boss->transform().localPosition.y > -4.9f; }, 4)) << "and wanders";

    const int score = GameData::Score();
    boss->OnHit(boss->Health);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win);
    EXPECT_EQ(GameData::Score(), score + 10000);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(pool->ActiveCount(), 0) << "no pattern bullet is left";
    ASSERT_TRUE(TickUntil([] { return DVLoadMap::isDone; }, 2.1f));
    scene.Run(3);
    EXPECT_FALSE(boss->gameObject().activeSelf()) << "the boss has left";
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win) << "the level is won";
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace
